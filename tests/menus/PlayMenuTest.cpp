/*
 * Checks the play page's entrance and the road from its play button to the lobby: ad request, two
 * rewinds, lobby load. The ad is scripted to load, close by itself or fail, and the tests step
 * time to either side of each stage. Requests are counted from log lines and sounds from the
 * fixture's list, so both are cleared after the menu has opened and before the tap.
 */
#include "engine/core/Engine.h"
#include "foundation/framework/DataController.h"
#include "match/lobby/LobbyStruct.h"
#include "tests/menus/MenuFixture.h"

using platform::ads::MobileAds;
using platform::ads::TestAdOutcome;

class PlayMenuTest : public MenuTest {
protected:
    engine::GameObject* PlayButton() { return Find("Bt_Jogar"); }
    int AdRequests() { return log.Count("[ADS] OnAdTrigger Interstitial"); }
    // The second test also catches a lobby scene that already exists but has not finished loading.
    bool LobbyOnItsWay() { return Loaded("Lobby") || engine::SceneManager::GetSceneByName("Lobby") != nullptr; }
};

TEST_F(PlayMenuTest, PlayButtonStaysAtScaleZeroForItsFirstFifteenHundredths) {
    // OpenMainMenu is not used here because its settling time would run past the short delay being
    // measured.
    StepSeconds(2);
    LoadNow("MainMenu");
    // The page loads a frame or two after the menu; measure from the page's own start.
    ASSERT_TRUE(StepUntil([&] { return PlayButton() != nullptr; }, 20));
    StepSeconds(0.12);
    EXPECT_FLOAT_EQ(PlayButton()->localScale.x, 0);
    EXPECT_NE(Find("Avatars")->localScale.x, 0);  // the avatars start at once (an elastic ease wobbles)
    StepSeconds(0.9);
    EXPECT_GT(PlayButton()->localScale.x, 0.5f);
}

TEST_F(PlayMenuTest, PlayAsksForTheAdAtOnceThenTwoRewindsThenTheLobby) {
    MobileAds::SetDefaultTestScript({TestAdOutcome::Loaded, 1});  // the user closes it after 1 s
    OpenMainMenu();
    log.Clear();
    sounds.clear();
    Tap(PlayButton());
    // Checked with no frame stepped after the tap, which is what proves that the request goes out
    // at once.
    EXPECT_EQ(AdRequests(), 1);
    Step(2);
    EXPECT_TRUE(MobileAds::IsShowingFullScreenAd());
    // The ad holds the game's clock: the rewinds wait for the close.
    StepSeconds(1.1);
    EXPECT_FALSE(MobileAds::IsShowingFullScreenAd());
    // The two rewinds take 2 s together: 1.8 s after the ad there is still no lobby and no sound,
    // and 0.4 s later the sound has played.
    StepSeconds(1.8);
    EXPECT_FALSE(LobbyOnItsWay());
    EXPECT_TRUE(sounds.empty());
    StepSeconds(0.4);
    EXPECT_EQ(sounds, std::vector<std::string>{"Bt_Jogar_Ranking"});
    StepSeconds(0.5);
    EXPECT_TRUE(Loaded("Lobby"));
    auto lobby = Keldrun::DataController::Get<LobbyStruct>();
    EXPECT_FALSE(lobby.IsFriendRequest);
    EXPECT_TRUE(lobby.IdFriend.empty());
    EXPECT_TRUE(lobby.RoomName.empty());
    EXPECT_FALSE(Loaded("MainMenu"));
}

TEST_F(PlayMenuTest, AFailedAdChangesNothing) {
    for (auto outcome : {TestAdOutcome::FailedToLoad, TestAdOutcome::FailedToShow}) {
        SCOPED_TRACE(int(outcome));
        TearDown();
        SetUp();
        // The script is set after the restart and before the menu opens, so it is in place while
        // the ad slots are being set up.
        MobileAds::SetTestScript("VoqInterstitial", {outcome});
        OpenMainMenu();
        Tap(PlayButton());
        StepSeconds(1.9);
        EXPECT_FALSE(LobbyOnItsWay());
        StepSeconds(0.6);
        EXPECT_TRUE(Loaded("Lobby"));
    }
}

TEST_F(PlayMenuTest, WithoutAConnectionThePageStaysRewoundAndNoLobbyLoads) {
    MobileAds::SetTestScript("VoqInterstitial", {TestAdOutcome::FailedToLoad});
    OpenMainMenu();
    online = false;
    Tap(PlayButton());
    StepSeconds(3);
    EXPECT_TRUE(TextShown("Sem conexão com a internet."));
    EXPECT_FALSE(LobbyOnItsWay());
    EXPECT_TRUE(Loaded("MainMenu"));
    // The rewind has taken the button back to scale zero, and without a lobby nothing brings it up
    // again.
    EXPECT_NEAR(PlayButton()->localScale.x, 0, 1e-4);
}

TEST_F(PlayMenuTest, ASecondTapDuringTheRoadMakesNoSecondAdOrLobby) {
    MobileAds::SetTestScript("VoqInterstitial", {TestAdOutcome::FailedToLoad});
    OpenMainMenu();
    int lobbies = 0;
    engine::Connection c = engine::SceneManager::SceneLoaded().Add([&](engine::Scene* s, engine::LoadSceneMode) {
        if (s->Name() == "Lobby") ++lobbies;
    });
    log.Clear();
    Tap(PlayButton());
    // The taps fall at about 0, 0.5 and 1 s, all within the 2 s of rewinds.
    StepSeconds(0.5);
    Tap(PlayButton());
    StepSeconds(0.5);
    Tap(PlayButton());
    StepSeconds(2);
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(lobbies, 1);
    // The handler refers to a local counter, so it is removed before that counter goes out of
    // scope.
    c.Disconnect();
}
