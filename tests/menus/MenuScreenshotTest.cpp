/*
 * Walks through the five menu pages and then an interstitial and a rewarded ad, saving a picture
 * at each stop. Files go to the test output directory, and besides the label texts the checks only
 * make sure that the wanted thing is on screen before the picture is taken.
 */
#include "foundation/ads/AdManagerStruct.h"
#include "tests/menus/MenuFixture.h"

using platform::ads::MobileAds;

// Pictures of the menus and the test ads, for a person to look at (build/<preset>/tests/menus).
TEST_F(MenuTest, ScreenshotsOfTheMenusAndTheTestAds) {
    const std::string dir = TEST_OUTPUT_DIR;
    OpenMainMenu();
    // Each page, with the banner that its scene brings.
    const char* tabs[5] = {"TabFriends", "TabRanking", "TabPlay", "TabAvatar", "TabStore"};
    const char* files[5] = {"menu_friends", "menu_ranking", "menu_play", "menu_avatar", "menu_store"};
    for (int i : {0, 1, 3, 4, 2}) {
        SCOPED_TRACE(files[i]);
        Tap(Find(tabs[i]));
        StepSeconds(1.2);
        ASSERT_NE(Find("AdBannerStrip"), nullptr);
        EXPECT_TRUE(Screenshot(dir + "/" + files[i] + ".png"));
    }
    AdManagerStruct::RequestInterstitial("PlayMenu");
    Step(3);
    ASSERT_TRUE(MobileAds::IsShowingFullScreenAd());
    EXPECT_TRUE(Screenshot(dir + "/ad_interstitial.png"));
    MobileAds::CloseFullScreenAd();
    Step(3);
    AdManagerStruct::RequestRewarded("End Game");
    Step(3);
    StepSeconds(2);
    EXPECT_TRUE(TextShown("Recompensa em 3 s"));
    EXPECT_TRUE(Screenshot(dir + "/ad_rewarded_countdown.png"));
    // 2 s in, the label still counts 3 s; another 3.2 s takes it past zero, to the reward text.
    StepSeconds(3.2);
    EXPECT_TRUE(TextShown("Recompensa recebida!"));
    EXPECT_TRUE(Screenshot(dir + "/ad_rewarded_done.png"));
}
