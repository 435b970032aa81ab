/*
 * Runs the main menu with its real scenes and taps it as a player would: tabs, back key, settings,
 * coin counter, banner and the exit into a game. Most checks are made on which scenes are loaded
 * after a stretch of stepped time, because pages come up as scenes of their own. The connectivity
 * answer and the sound list come from the shared menu fixture, and a test changes or clears them
 * before the tap it wants to observe.
 */
#include "backend/PlayerBehaviour.h"
#include "engine/core/Engine.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/ui/SelectableGroup.h"
#include "menus/HeaderUI.h"
#include "online/lobby/PlayGameStruct.h"
#include "tests/menus/MenuFixture.h"

namespace {
// The three arrays run in parallel: index i names the tab, the scene it loads and the title on it,
// and it is also the id the footer's group reports. Reordering one means reordering the others.
const char* const TABS[5] = {"TabFriends", "TabRanking", "TabPlay", "TabAvatar", "TabStore"};
const char* const PAGES[5] = {"Friends", "Ranking", "PlayMenu", "Avatar", "Store"};
const char* const TITLES[5] = {"Amigos", "Ranking", "Jogar", "Avatar", "Loja"};
}  // namespace

TEST_F(MenuTest, OpensOnThePlayPageAndEachTabShowsItsOwnPageAlone) {
    OpenMainMenu();
    EXPECT_TRUE(Loaded("PlayMenu"));
    // The menu opens on index 2, so that tab comes last: each tap is then a real change of page,
    // and TabPlay is left selected for the highlight checks after the loop.
    for (int i : {0, 1, 3, 4, 2}) {
        SCOPED_TRACE(PAGES[i]);
        Tap(Find(TABS[i]));
        StepSeconds(0.5);
        EXPECT_TRUE(Loaded(PAGES[i]));
        for (int j = 0; j < 5; ++j) {
            if (j == i) continue;
            EXPECT_FALSE(Loaded(PAGES[j])) << PAGES[j];
        }
        EXPECT_TRUE(TextShown(TITLES[i]));
        auto* group = Find("Footer")->GetComponent<Keldrun::SelectableGroup>();
        EXPECT_EQ(group->SelectedId(), i);
    }
    // The selected tab shows its highlight; the others do not.
    EXPECT_TRUE(Find("TabPlay")->FindDeep("Selected")->ActiveSelf());
    EXPECT_FALSE(Find("TabStore")->FindDeep("Selected")->ActiveSelf());
}

TEST_F(MenuTest, TappingTheShownTabPlaysItsSoundAndReloadsNothing) {
    OpenMainMenu();
    // Kept to compare by address later: the same scene object after the tap shows that the page
    // was not loaded anew.
    auto* page = engine::SceneManager::GetSceneByName("PlayMenu");
    ASSERT_NE(page, nullptr);
    sounds.clear();
    Tap(Find("TabPlay"));
    StepSeconds(0.5);
    EXPECT_EQ(sounds, std::vector<std::string>{"Bt_Avatar"});
    EXPECT_EQ(engine::SceneManager::GetSceneByName("PlayMenu"), page);
    sounds.clear();
    Tap(Find("TabStore"));
    EXPECT_EQ(sounds, std::vector<std::string>{"Bt_Jogar_Ranking"});
}

TEST_F(MenuTest, ASecondTabWithinThreeTenthsOfASecondIsIgnored) {
    OpenMainMenu();
    Tap(Find("TabStore"));  // two frames
    // Two frames for the tap and 0.1 s are about 0.13 s, well inside the 0.3 s lock.
    StepSeconds(0.1);
    EXPECT_FALSE(ButtonOf("TabRanking")->interactable);
    Tap(Find("TabRanking"));
    StepSeconds(0.5);
    EXPECT_TRUE(Loaded("Store"));
    EXPECT_FALSE(Loaded("Ranking"));
    EXPECT_TRUE(ButtonOf("TabRanking")->interactable);
    Tap(Find("TabRanking"));
    StepSeconds(0.5);
    EXPECT_TRUE(Loaded("Ranking"));
}

TEST_F(MenuTest, WithoutAConnectionATabShowsTheToastAndKeepsThePage) {
    OpenMainMenu();
    // The fixture's connectivity lambda reads this flag at each call, so the change takes effect
    // from the next tap without touching the menu.
    online = false;
    Tap(Find("TabStore"));
    EXPECT_FALSE(ButtonOf("TabFriends")->interactable);  // the lock still runs
    StepSeconds(1);
    EXPECT_TRUE(TextShown("Sem conexão com a internet."));
    EXPECT_TRUE(Loaded("PlayMenu"));
    EXPECT_FALSE(Loaded("Store"));
    // The highlight still moves to the tapped tab.
    EXPECT_EQ(Find("Footer")->GetComponent<Keldrun::SelectableGroup>()->SelectedId(), 4);
    EXPECT_TRUE(ButtonOf("TabFriends")->interactable);
}

TEST_F(MenuTest, BackKeyOpensThenClosesTheQuitDialog) {
    OpenMainMenu();
    PressBack();
    StepSeconds(1);
    EXPECT_TRUE(Loaded("PopUp_Quit"));
    PressBack();
    StepSeconds(1);
    EXPECT_FALSE(Loaded("PopUp_Quit"));
}

TEST_F(MenuTest, SettingsButtonOpensItsPopUpWhichCloses) {
    OpenMainMenu();
    Tap(Find("ButtonSettings"));
    StepSeconds(1);
    EXPECT_TRUE(Loaded("PopUp_Settings"));
    EXPECT_TRUE(TextShown("Configurações"));
    Tap(Find("ButtonClose"));
    StepSeconds(1);
    EXPECT_FALSE(Loaded("PopUp_Settings"));
}

TEST_F(MenuTest, CoinsArePaddedToFourAndFollowEveryMoneyUpdate) {
    struct Case {
        int money;
        const char* shown;
    };
    const Case cases[] = {{5, "0005"}, {250, "0250"}, {1000, "1000"}, {12345, "12345"}, {0, "0000"}};
    for (const auto& c : cases) EXPECT_EQ(HeaderUI::CoinsText(c.money), c.shown);
    OpenMainMenu();
    EXPECT_EQ(TextOf("Coins"), "0000");
    int held = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // GainMoney adds to what is held, so the difference is passed: 5, 245, 750, 11345 and
        // finally -12345, which brings the counter back to zero.
        PlayerBehaviour::GainMoney(c.money - held);  // raises the money update
        held = c.money;
        StepSeconds(0.3);
        EXPECT_EQ(TextOf("Coins"), c.shown);
    }
}

TEST_F(MenuTest, ALeftoverInputBlockGoesWithinFiveSecondsOfRealTime) {
    // The short settle puts the block in place about 0.1 s after the menu loads, so the wait below
    // ends about 5.3 s after the load.
    OpenMainMenu(0.1);
    LoadNow("RaycastCanvas", engine::LoadSceneMode::Additive);
    engine::Time::SetTimeScale(0);  // real time: a stopped game clock changes nothing
    StepSeconds(5.2);
    EXPECT_FALSE(Loaded("RaycastCanvas"));
}

TEST_F(MenuTest, TheMenuStartsTheClockAgain) {
    StepSeconds(2);
    // Stopped before the load, so a scale of 1 afterwards must come from the menu starting up.
    engine::Time::SetTimeScale(0);
    LoadNow("MainMenu");
    Step(2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(MenuTest, PlayGameWithNoMainMenuRunsNothing) {
    StepSeconds(2);
    LoadNow("Store");
    int ran = 0;
    // The store page is loaded without the menu around it, so nobody answers this event and the
    // step is dropped, not kept for later.
    Keldrun::DataEvent::Notify(PlayGameStruct{[&] { ++ran; }});
    StepSeconds(3);
    EXPECT_EQ(ran, 0);
    // With the menu, the step runs after the 1 s exit animation.
    LoadNow("MainMenu");
    StepSeconds(2.5);
    Keldrun::DataEvent::Notify(PlayGameStruct{[&] { ++ran; }});
    // 0.9 s and then 0.2 s more enclose the 1 s animation.
    StepSeconds(0.9);
    EXPECT_EQ(ran, 0);
    StepSeconds(0.2);
    EXPECT_EQ(ran, 1);
}

TEST_F(MenuTest, TheBannerShowsOnMenuPagesAndTheFooterSitsAboveIt) {
    OpenMainMenu();
    Tap(Find("TabStore"));
    StepSeconds(1);
    ASSERT_NE(Find("AdBannerStrip"), nullptr);
    auto* area = engine::RectTransform::Of(Find("FooterArea"));
    EXPECT_NEAR(area->AnchoredY(), -960 + 100 + platform::ads::TEST_BANNER_HEIGHT, 1e-3);
    ASSERT_TRUE(Screenshot(std::string(TEST_OUTPUT_DIR) + "/menu_store_banner.png"));
}

TEST_F(MenuTest, APageWhoseMenuWentWhileItLoadedNeverComesUp) {
    StepSeconds(2);
    Register("Outra", [](engine::Scene&) {});
    LoadNow("MainMenu");  // its start asks for the play page
    // No frame is stepped between the two loads, so the play page is still pending when its menu
    // is replaced.
    engine::SceneManager::LoadSceneAsync("Outra");  // and the player is gone at once
    StepSeconds(1);
    EXPECT_TRUE(Loaded("Outra"));
    EXPECT_FALSE(Loaded("MainMenu"));
    EXPECT_FALSE(Loaded("PlayMenu"));
}
