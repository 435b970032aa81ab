/*
 * Follows the whole road from the menu's play button through the lobby into a minigame, and from a
 * finished match back to the menu. The fixture opens the menu with ads that close themselves, and
 * tests that reach the end screen can log in a guest on the in-process backend first. Some tests
 * skip the long way by starting a single-player match and loading the wanted scene directly, so
 * the match state must exist before that load.
 */
#include "app/GuestSession.h"
#include "app/SinglePlayerStart.h"
#include "backend/NetworkController.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendLocalSetup.h"
#include "platform/http/HttpClient.h"
#include "backend/Controller.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/endgame/EndGameUI.h"
#include "match/state/SinglePlayerManager.h"
#include "platform/ads/MobileAds.h"
#include "tests/menus/MenuFixture.h"

// From the menus into a match and back.
class MatchRoadTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // A loaded ad that goes away after 1 s, so no test here has to close one by hand.
        platform::ads::MobileAds::SetDefaultTestScript({platform::ads::TestAdOutcome::Loaded, 1});
        OpenMainMenu();
    }
    // A guest on the in-process backend, as the start-up leaves the game: the end screen's
    // statistics go through.
    void LogIn() {
        platform::BackendClient::SetShared(platform::CreateConfiguredBackendClient(platform::HttpClient::Shared()));
        Norv::Backend::NetworkController::Reset();
        bool done = false;
        // The callback's result is ignored: the wait ends when the session start has answered,
        // whatever the answer was.
        StartGuestSession("start-menu-tester", [&](bool) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }, 600));
    }
};

TEST_F(MatchRoadTest, PlayButtonStartsAMatchAtTheFirstBanner) {
    auto* play = engine::GameObject::Find("Bt_Jogar");
    ASSERT_NE(play, nullptr);
    Tap(play);
    StepSeconds(1.2 + 2 + 0.6);  // the ad, both rewinds, the lobby's load
    // The limit is counted in frames: 60 * 20 is 20 s at 60 frames a second, and stepping ends as
    // soon as the scene is there.
    ASSERT_TRUE(engine::SceneManager::IsLoaded("Lobby"));
    // The lobby finds no opponent online: 3 s, the matchmaking countdown, the first banner.
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::IsLoaded("Round"); }, 60 * 20));
    ASSERT_NE(SinglePlayerManager::Info, nullptr);
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::IsLoaded("S_Minigame - Bolhas"); }, 60 * 10));
}

TEST_F(MatchRoadTest, EndOfMatchLeadsBackToTheMainMenu) {
    LogIn();
    StartSinglePlayerMatch();
    StepSeconds(0.5);
    LoadNow("End Game");
    StepSeconds(0.6);
    auto* menu = engine::GameObject::Find("BtnMainMenu");
    ASSERT_NE(menu, nullptr);
    menu->GetComponent<engine::Button>()->Click();
    StepSeconds(2);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("MainMenu"));
    EXPECT_NE(engine::GameObject::Find("Bt_Jogar"), nullptr);
}

// The end screen tells the outcome by the victory flag the match set, not by the points: a
// walk-over is won or lost whatever the score.
TEST_F(MatchRoadTest, EndOfMatchScreenFollowsTheVictoryFlag) {
    struct Case {
        const char* name;
        bool victory;
        int blue, yellow;
        bool blueMark;
        const char* blueScore;
        const char* yellowScore;
    };
    const Case cases[] = {
        {"walk-over defeat at 0 x 0", false, 0, 0, false, "+0pts", "0pts"},
        {"walk-over defeat while ahead", false, 300, 100, false, "+300pts", "100pts"},
        {"walk-over victory while behind", true, 0, 150, true, "+0pts", "150pts"},
        {"victory on points", true, 450, 200, true, "+450pts", "200pts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is restarted by hand for each case, so the flag, points and scenes of one
        // case do not reach the next. SetUp also opens the menu again, but the login has to be
        // repeated.
        TearDown();
        SetUp();
        LogIn();
        StartSinglePlayerMatch();
        StepSeconds(0.5);
        for (auto side : {TeamColor::Azul, TeamColor::Amarelo}) {
            auto player = SinglePlayerManager::GetPlayerInfo(side);
            ASSERT_NE(player, nullptr);
            // The other two modes are set to zero so that the total on the end screen equals the
            // one score set below, for example 300 for blue in the second case.
            for (auto mode : {GameMode::Pisos, GameMode::TortaNaCara}) player->SetPoints(mode, 0);
            player->SetPoints(GameMode::VornaOuQuelta, side == TeamColor::Azul ? c.blue : c.yellow);
        }
        ASSERT_NE(Norv::Game::VornaOuQuelta::Controllers::Controller::Instance(), nullptr);
        // Set before the end screen loads, since the screen reads the flag. In the second case
        // blue leads 300 to 100 but the flag is false, so the mark must go to yellow; a choice
        // made by points would fail there.
        Norv::Game::VornaOuQuelta::Controllers::Controller::Instance()->SetVictory(c.victory);
        LoadNow("End Game");
        StepSeconds(0.6);
        auto* ui = engine::FindObjectOfType<EndGameUI>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->victoryBlue->ActiveSelf(), c.blueMark);
        EXPECT_EQ(ui->victoryYellow->ActiveSelf(), !c.blueMark);
        EXPECT_EQ(ui->scoreTxtBlue->ParsedText(), c.blueScore);
        EXPECT_EQ(ui->scoreTxtYellow->ParsedText(), c.yellowScore);
    }
}

TEST_F(MatchRoadTest, BackKeyInTheQuizOpensAndClosesThePausePopUp) {
    StartSinglePlayerMatch();
    LoadNow("S_Gameplay - Vorna ou Quelta");
    StepSeconds(1);
    PressBack();
    StepSeconds(1);
    EXPECT_TRUE(engine::SceneManager::IsLoaded("PopUp_Pause"));
    // The same key now has to reach the open pop-up and close it, not open another one.
    PressBack();
    StepSeconds(1);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("PopUp_Pause"));
}
