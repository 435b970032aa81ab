// The pop-up stack: loading order, canvas sorting, claiming, closing and stale entries.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/modal/ModalController.h"
#include "tests/modal/ModalFixture.h"

using namespace Keldrun;
using modaltest::ModalTest;

namespace {

using Scenes = std::vector<SceneName>;
constexpr SceneName A = SceneName::PopUp_Pause;
constexpr SceneName B = SceneName::PopUp_Settings;
constexpr SceneName BG = SceneName::ModalBackground;

class ModalManagerTest : public ModalTest {
protected:
    // Opens a pop-up and steps until its open animation has finished.
    void OpenNow(SceneName popup) {
        // The completion callback ends the wait, so the helper returns only after the animation
        // and not merely after the scene has loaded.
        bool done = false;
        ModalManager::OpenModal(popup, [&done] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }, 200));
    }
    // Collects the canvases of every loaded copy of the scene, so two backgrounds give two
    // numbers.
    static std::vector<int> Orders(const std::string& scene) {
        std::vector<int> out;
        for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>())
            if (c->gameObject()->GetScene()->Name() == scene) out.push_back(c->sortingOrder);
        return out;
    }
    static ModalController* ControllerOf(const std::string& scene) { return FindComponentIn<ModalController>(scene); }
};

TEST_F(ModalManagerTest, TwoPopUpsStackOverTheirBackgroundsAndCloseInReverse) {
    OpenNow(A);
    EXPECT_EQ(Manager().openedScenes, (Scenes{BG, A}));
    EXPECT_EQ(Orders("ModalBackground"), (std::vector<int>{100}));
    // Sorting goes up in steps of 100 along the list: the background gets 100 and the pop-up 200.
    EXPECT_EQ(Orders("PopUp_A"), (std::vector<int>{200}));

    OpenNow(B);
    EXPECT_EQ(Manager().openedScenes, (Scenes{BG, A, BG, B}));
    // Both background copies match each background entry: the second one ends between A and B.
    EXPECT_EQ(Orders("PopUp_A"), (std::vector<int>{300}));
    // With two copies loaded, the first background entry takes 100 and 200, PopUp_A takes 300, and
    // the second entry moves both copies to 400 and 500. That leaves 600 for PopUp_B.
    EXPECT_EQ(Orders("ModalBackground"), (std::vector<int>{400, 500}));
    EXPECT_EQ(Orders("PopUp_B"), (std::vector<int>{600}));
    EXPECT_EQ(ControllerOf("PopUp_A")->thisSceneName, A);
    EXPECT_EQ(ControllerOf("PopUp_B")->thisSceneName, B);

    int closed = 0;
    ModalManager::CloseModal(B, false, [&closed] { ++closed; });
    // The controller gives up its name during the call, while the scene is still loaded and
    // animating out.
    EXPECT_EQ(ControllerOf("PopUp_B")->thisSceneName, SceneName::None);
    StepSeconds(0.6);
    EXPECT_EQ(closed, 1);
    // One close removes two entries, the pop-up and a background.
    EXPECT_EQ(Manager().openedScenes, (Scenes{BG, A}));
    EXPECT_EQ(LoadedCopies("PopUp_B"), 0);
    EXPECT_EQ(LoadedCopies("ModalBackground"), 1);
    EXPECT_EQ(LoadedCopies("PopUp_A"), 1);
}

TEST_F(ModalManagerTest, PopUpScalesInOverHalfASecondEvenWithTimeFrozen) {
    // With the scale at zero, scaled time stands still, so the animation can finish only if it
    // runs on unscaled time.
    engine::Time::SetTimeScale(0);
    bool done = false;
    ModalManager::OpenModal(A, [&done] { done = true; });
    ASSERT_TRUE(StepUntil([] { return LoadedCopies("PopUp_A") == 1; }, 50));
    engine::GameObject* panel = FindIn("PopUp_A", "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->localScale.x, 0.2f);
    StepSeconds(0.3);
    EXPECT_FALSE(done);
    // 0.3 + 0.25 = 0.55 seconds, just past the half second of the animation.
    StepSeconds(0.25);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(panel->localScale.x, 1.f);
    // The scale is global and would otherwise stay frozen for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(ModalManagerTest, OpenEventReachesOnlyUnclaimedOrSameNameControllers) {
    std::vector<ModalController*> c;
    // Bare controllers without a panel, driven by events alone, so neither the manager nor an
    // animation takes part in the result.
    for (int i = 0; i < 3; ++i) c.push_back(engine::GameObject::Create("Ctl")->AddComponent<ModalController>());
    c[1]->thisSceneName = A;
    c[2]->thisSceneName = B;
    int completions = 0;
    DataEvent::Notify(OpenModalStruct{A, [&completions] { ++completions; }});
    EXPECT_EQ(c[0]->thisSceneName, A);
    EXPECT_EQ(c[1]->thisSceneName, A);
    EXPECT_EQ(c[2]->thisSceneName, B);
    // The free controller and the one already named A each complete; the one named B ignores the
    // event.
    EXPECT_EQ(completions, 2);  // no panel: each claimer completes at once

    // Closing frees only the holders of that name.
    completions = 0;
    // Two controllers hold A by now, the one that just claimed it and the one named at the start,
    // so two completions are expected again.
    DataEvent::Notify(CloseModalStruct{A, [&completions] { ++completions; }});
    EXPECT_EQ(c[0]->thisSceneName, SceneName::None);
    EXPECT_EQ(c[2]->thisSceneName, B);
    EXPECT_EQ(completions, 2);

    // A disabled controller hears nothing.
    c[0]->SetEnabled(false);
    // The controller freed by the close above takes B, while the disabled one stays unclaimed. The
    // callback is null, so a claim has to work without one.
    DataEvent::Notify(OpenModalStruct{B, nullptr});
    EXPECT_EQ(c[0]->thisSceneName, SceneName::None);
    EXPECT_EQ(c[1]->thisSceneName, B);
}

TEST_F(ModalManagerTest, ImmediateCloseUnloadsAtOnceWithoutAnimation) {
    OpenNow(A);
    bool done = false;
    ModalManager::CloseModal(A, true, [&done] { done = true; });
    // Checked before any step: the callback and the list change happen inside the call. The scenes
    // themselves need the two steps below to unload.
    EXPECT_TRUE(done);
    EXPECT_TRUE(Manager().openedScenes.empty());
    Step(2);
    EXPECT_EQ(LoadedCopies("PopUp_A"), 0);
    EXPECT_EQ(LoadedCopies("ModalBackground"), 0);
}

TEST_F(ModalManagerTest, CloseBeforeTheClaimWaitsForIt) {
    int opened = 0, closed = 0;
    ModalManager::OpenModal(A, [&opened] { ++opened; });
    // No step lies between the two calls, so no controller has claimed the name yet and the close
    // has nobody to reach.
    ModalManager::CloseModal(A, false, [&closed] { ++closed; });
    // Still open, because the close is only waiting and has not cancelled the open.
    EXPECT_TRUE(ModalManager::IsOpen(A));
    // Long enough for the load, the full open animation and the close after it. Both callbacks
    // must run once.
    StepSeconds(1.5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Manager().openedScenes.empty());
    EXPECT_EQ(LoadedCopies("PopUp_A"), 0);
    EXPECT_EQ(LoadedCopies("ModalBackground"), 0);
    EXPECT_FALSE(ModalManager::IsOpen(A));

    // The queued close was used up: the next open stays open.
    OpenNow(A);
    // A close left in the queue would unload the new pop-up during this second.
    StepSeconds(1);
    EXPECT_EQ(LoadedCopies("PopUp_A"), 1);
}

TEST_F(ModalManagerTest, ImmediateCloseDuringTheOpenIsAppliedAfterIt) {
    bool closed = false;
    ModalManager::OpenModal(A);
    // Even an immediate close has to wait while the pop-up is still loading, and its callback must
    // not get lost.
    ModalManager::CloseModal(A, true, [&closed] { closed = true; });
    StepSeconds(0.5);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Manager().openedScenes.empty());
    EXPECT_EQ(LoadedCopies("PopUp_A"), 0);
    EXPECT_EQ(LoadedCopies("ModalBackground"), 0);
}

TEST_F(ModalManagerTest, CloseOfAPopUpNobodyHoldsDoesNothing) {
    OpenNow(A);
    bool done = false;
    ModalManager::CloseModal(B, false, [&done] { done = true; });
    StepSeconds(1);
    // The callback stays silent when there is nothing to close, so a caller cannot count on it to
    // run.
    EXPECT_FALSE(done);
    EXPECT_EQ(Manager().openedScenes, (Scenes{BG, A}));
    EXPECT_EQ(LoadedCopies("PopUp_A"), 1);
}

TEST_F(ModalManagerTest, CloseOutOfOrderTakesThePopUpsOwnBackground) {
    OpenNow(A);
    OpenNow(B);
    bool done = false;
    ModalManager::CloseModal(A, false, [&done] { done = true; });
    StepSeconds(0.6);
    ASSERT_TRUE(done);
    EXPECT_EQ(Manager().openedScenes, (Scenes{BG, B}));
    EXPECT_EQ(LoadedCopies("PopUp_A"), 0);
    EXPECT_EQ(LoadedCopies("ModalBackground"), 1);
    // The numbers are assigned afresh after the close: one background copy gets 100 again, and
    // PopUp_B drops from 600 to 200.
    EXPECT_EQ(Orders("ModalBackground"), (std::vector<int>{100}));
    EXPECT_EQ(Orders("PopUp_B"), (std::vector<int>{200}));
}

TEST_F(ModalManagerTest, ASingleSceneLoadDropsTheEntriesOfUnloadedPopUps) {
    OpenNow(A);
    OpenNow(B);
    // This load replaces all the pop-up scenes without any CloseModal, so the manager has to
    // notice by itself that its entries are stale.
    LoadNow("Main");
    Step(2);
    EXPECT_TRUE(Manager().openedScenes.empty());
    EXPECT_FALSE(ModalManager::IsOpen(A));

    OpenNow(B);
    EXPECT_EQ(Manager().openedScenes, (Scenes{BG, B}));
    // Numbering starts again at 100; entries left in the list would push it higher.
    EXPECT_EQ(Orders("ModalBackground"), (std::vector<int>{100}));
    EXPECT_EQ(Orders("PopUp_B"), (std::vector<int>{200}));
}

TEST_F(ModalManagerTest, APopUpHiddenBehindTheManagersBackIsPruned) {
    OpenNow(A);
    engine::SceneManager::UnloadSceneAsync("PopUp_A");
    Step(2);
    // Only the entry whose scene is gone is dropped. The background is still loaded and keeps its
    // own.
    EXPECT_EQ(Manager().openedScenes, (Scenes{BG}));
}

TEST_F(ModalManagerTest, APopUpThatCannotLoadLeavesNothingBehind) {
    bool done = false;
    // The name is in the table but has no registered scene, so the open fails after the request.
    // The background must go too, and the callback does not run.
    ModalManager::OpenModal(SceneName::PopUp_Login, [&done] { done = true; });
    StepSeconds(1);
    EXPECT_FALSE(done);
    EXPECT_TRUE(Manager().openedScenes.empty());
    EXPECT_EQ(LoadedCopies("ModalBackground"), 0);
    EXPECT_TRUE(log.Contains("[Modal] Could not open pop-up PopUp_Missing"));

    ModalManager::OpenModal(SceneName::Lobby);  // not in the name table
    Step(3);
    // The message carries the numeric value of the enumerator, so this text changes if SceneName
    // is renumbered.
    EXPECT_TRUE(log.Contains("[Modal] No scene name for SceneName 17"));
    EXPECT_TRUE(Manager().openedScenes.empty());
}

TEST_F(ModalManagerTest, ASecondManagerDestroysItself) {
    engine::GameObject* copy = engine::GameObject::Create("Copy");
    // The references turn false once their object is destroyed, which a raw pointer could not
    // show.
    engine::Ref<ModalManager> second(copy->AddComponent<ModalManager>());
    engine::Ref<engine::GameObject> copyRef(copy);
    Step();
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(second);
    EXPECT_NE(ModalManager::Instance(), nullptr);
}

TEST_F(ModalManagerTest, QuitPopUpQuitsThroughTheHookOrClosesOnCancel) {
    int quits = 0;
    // The hook only counts, so the button can be tapped without ending the test program.
    QuitManager::quitHook = [&quits] { ++quits; };
    OpenNow(SceneName::PopUp_Quit);
    Tap(FindIn("PopUp_Quit", "ButtonQuit"));
    EXPECT_EQ(quits, 1);

    // Possible because quitting through the hook leaves the pop-up open. Cancel must then close it
    // without a second quit.
    Tap(FindIn("PopUp_Quit", "ButtonCancel"));
    StepSeconds(0.6);
    EXPECT_EQ(LoadedCopies("PopUp_Quit"), 0);
    EXPECT_TRUE(Manager().openedScenes.empty());
    EXPECT_EQ(quits, 1);
}

TEST_F(ModalManagerTest, QuitPopUpScreenshot) {
    OpenNow(SceneName::PopUp_Quit);
    std::string path = std::string(MODAL_TEST_OUTPUT_DIR) + "/PopUp_Quit.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot(path));
    modaltest::ExpectDialogCard(path);
    // Its leave button in red.
    EXPECT_GT(testsupport::Picture(path).Share({290, 490, 170, 50}, testsupport::Rgb(0xE0413A)), 0.6);
}

TEST_F(ModalManagerTest, QuitWithoutAHookOnlyWarns) {
    // Neither SetUp nor this test sets a hook, so Quit has to cope with an empty one and only
    // write to the log.
    engine::GameObject::Create("Quit")->AddComponent<QuitManager>()->Quit();
    EXPECT_TRUE(log.Contains("[Quit] No quit hook set"));
}

}  // namespace
