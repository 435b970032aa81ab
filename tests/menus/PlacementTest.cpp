/*
 * Sends ad requests the way the game does, through the match services, the pause menu and the
 * avatar gate, and checks that a full-screen test ad really opens and closes. The fixture waits
 * until the ad slots are set up before any request is made. An open ad also stops the game's
 * clock, which the pause test relies on.
 */
#include "app/GameMatchServices.h"
#include "app/SinglePlayerStart.h"
#include "foundation/ads/AdManager.h"
#include "match/pause/PauseController.h"
#include "menus/AvatarAdGate.h"
#include "tests/menus/MenuFixture.h"

using platform::ads::MobileAds;

// Every placement of the game, through the shipped ad settings, reaches a test ad.
class PlacementTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        StepSeconds(2);  // every slot set up
    }
    // Gives a few frames for the ad to open and again for it to close, so true means that both
    // happened.
    bool ShowsAndCloses() {
        Step(3);
        if (!MobileAds::IsShowingFullScreenAd()) return false;
        MobileAds::CloseFullScreenAd();
        Step(3);
        return !MobileAds::IsShowingFullScreenAd();
    }
};

TEST_F(PlacementTest, EveryPlacementReachesATestAd) {
    GameMatchServices services;
    for (const char* placement : {"PlayMenu", "S_Gameplay - Vorna ou Quelta", "S_Gameplay - Torta na Cara",
                                  "S_Minigame - Bolhas", "S_Minigame_PisoFalso", "Avatar", "End Game"}) {
        SCOPED_TRACE(placement);
        services.RequestInterstitial(placement);  // what the quiz and the pause call
        EXPECT_TRUE(ShowsAndCloses());
    }
    for (const char* placement : {"End Game", "Store"}) {
        SCOPED_TRACE(placement);
        int earned = 0;
        AdManagerStruct::RequestRewarded([&] { ++earned; }, {}, placement);
        Step(3);
        ASSERT_TRUE(MobileAds::IsShowingFullScreenAd());
        // Long enough for the ad's countdown to run out; the reward is counted while the ad is
        // still open, before it is closed below.
        StepSeconds(5.2);
        Step(2);
        EXPECT_EQ(earned, 1);
        MobileAds::CloseFullScreenAd();
        Step(3);
    }
    // Match overlays are in no map: nothing shows.
    services.RequestInterstitial("Round");
    EXPECT_FALSE(ShowsAndCloses());
}

TEST_F(PlacementTest, PauseExitAsksForTheActiveScenesAdThenTheMenu) {
    StartSinglePlayerMatch();
    LoadNow("S_Gameplay - Vorna ou Quelta");
    StepSeconds(1);
    PressBack();
    StepSeconds(1);
    auto* pause = engine::FindObjectOfType<PauseController>();
    ASSERT_NE(pause, nullptr);
    // Cleared so that the log line found below belongs to this exit and not to an earlier ad.
    log.Clear();
    pause->StartCoroutine(pause->ADToMenu());
    Step(3);
    EXPECT_TRUE(MobileAds::IsShowingFullScreenAd());
    EXPECT_TRUE(log.Contains("[ADS] Showing interstitial ad."));
    StepSeconds(2);
    EXPECT_FALSE(Loaded("MainMenu"));  // the ad holds the game's 0.2 s
    MobileAds::CloseFullScreenAd();
    StepSeconds(1.5);
    EXPECT_TRUE(Loaded("MainMenu"));
}

TEST_F(PlacementTest, AvatarSavesShowOneAdPerFiveMinutes) {
    std::tm now{};
    // June 1, 2026, 10:00, as std::tm counts it. The lambda below captures by reference, so
    // changing the minute moves the gate's clock.
    now.tm_year = 126, now.tm_mon = 5, now.tm_mday = 1, now.tm_hour = 10;
    auto clock = [&] { return now; };
    EXPECT_TRUE(AvatarAdGate::OnAvatarSaved(clock));
    EXPECT_TRUE(ShowsAndCloses());
    now.tm_min = 4;
    EXPECT_FALSE(AvatarAdGate::OnAvatarSaved(clock));
    EXPECT_FALSE(ShowsAndCloses());
    // The refused save at 10:04 did not restart the wait: 10:05 is five minutes after the ad shown
    // at 10:00.
    now.tm_min = 5;
    EXPECT_TRUE(AvatarAdGate::OnAvatarSaved(clock));
    EXPECT_TRUE(ShowsAndCloses());
}
