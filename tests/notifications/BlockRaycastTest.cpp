// The loading blocker: open, close through its animation, and closes that come early or alone.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/raycast/BlockRaycastController.h"
#include "foundation/ui/Palette.h"
#include "foundation/raycast/BlockRaycastScene.h"
#include "foundation/raycast/BlockRaycastUI.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// Follows the loading blocker from open to close: static controller calls load and unload its
// scene, and the view in that scene moves an animator through Open, Idle and Close. The tests look
// on from outside, at whether the scene is loaded, which state the animator is in and how often
// OnClose has run. Loading and animation take frames, so most results are awaited under a frame
// limit. Every close made here has to run its callback exactly once, whatever the blocker was
// doing when the close came.
class BlockerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Only the builder is registered, under the name the controller loads by; the scene itself
        // appears when a test opens it.
        Register(BlockRaycastController::SCENE_NAME, [](Scene&) { BuildBlockRaycastScene(); });
    }
    static bool Loaded() { return SceneManager::IsLoaded(BlockRaycastController::SCENE_NAME); }
    // Looked up afresh on each call, because the view goes away with its scene and a kept pointer
    // would dangle after a close.
    static BlockRaycastUI* View() { return FindObjectOfType<BlockRaycastUI>(); }
    // Gives an empty string while there is no view or no animator, so it can be polled before the
    // scene is up.
    static std::string State() {
        auto* v = View();
        return v && v->animator ? v->animator->CurrentStateName() : "";
    }
    void OpenNow(const std::string& message = "", bool hideLoading = false) {
        BlockRaycastController::Open(message, hideLoading);
        // A loaded scene is not enough: the animator also needs a current state, since tests read
        // it right after this call.
        ASSERT_TRUE(StepUntil([] { return Loaded() && State() != ""; }, 20));
    }
    // Counts OnClose runs and remembers whether the scene was still up at the time.
    struct CloseProbe {
        int runs = 0;
        bool sceneWasLoaded = false;
        // The delegate captures this, so the probe has to stay in scope until the callback has
        // run.
        Delegate<void()> Action() {
            return [this] {
                ++runs;
                sceneWasLoaded = Loaded();
            };
        }
    };
};

TEST_F(BlockerTest, OpensWithItsMessageAndClosesAfterTheCloseAnimation) {
    OpenNow("Comprando item...");
    EXPECT_EQ(View()->textMessage->GetText(), "Comprando item...");
    EXPECT_TRUE(View()->modalLoading->ActiveSelf());
    StepUntil([] { return State() == "Idle"; }, 60);
    // Leaves two more frames between entering Idle and the view's flag being checked.
    Step(2);
    EXPECT_TRUE(View()->_onIdleLoop);

    CloseProbe probe;
    BlockRaycastController::Close(probe.Action());
    Step(2);
    EXPECT_EQ(State(), "Close");
    EXPECT_EQ(probe.runs, 0);  // waits for the animation's end
    ASSERT_TRUE(StepUntil([] { return !Loaded(); }, 120));
    EXPECT_EQ(probe.runs, 1);
    EXPECT_TRUE(probe.sceneWasLoaded);
    // These extra frames would expose a callback that runs again after the unload.
    Step(30);
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(BlockerTest, AnEmptyMessageKeepsTheAuthoredText) {
    OpenNow();
    EXPECT_EQ(View()->textMessage->GetText(), "Carregando...");
}

// A close during Open is held back: one frame later the state is still Open and the animator's
// Close parameter is unset. The blocker then shuts without a second call.
TEST_F(BlockerTest, ACloseDuringTheOpeningWaitsForTheIdleLoop) {
    OpenNow();
    ASSERT_EQ(State(), "Open");
    CloseProbe probe;
    BlockRaycastController::Close(probe.Action());
    Step();
    EXPECT_EQ(State(), "Open");
    EXPECT_FALSE(View()->animator->GetBool("Close"));
    ASSERT_TRUE(StepUntil([] { return !Loaded(); }, 120));
    EXPECT_EQ(probe.runs, 1);
}

// With the loading panel hidden the close skips the animation. The callback does not run inside
// Close but on the next frame, and the scene is gone within two more.
TEST_F(BlockerTest, HideLoadingClosesAtOnceOnTheCloseRecord) {
    OpenNow("", true);
    EXPECT_FALSE(View()->modalLoading->ActiveSelf());
    CloseProbe probe;
    BlockRaycastController::Close(probe.Action());
    EXPECT_EQ(probe.runs, 0);
    Step();  // the watcher sees the close on the next frame
    EXPECT_EQ(probe.runs, 1);
    Step(2);
    EXPECT_FALSE(Loaded());
    Step(60);
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(BlockerTest, ACloseWithNoBlockerRunsOnCloseAndLoadsNothing) {
    CloseProbe probe;
    BlockRaycastController::Close(probe.Action());
    // With nothing open or loading, the callback runs inside Close itself, before any frame is
    // stepped.
    EXPECT_EQ(probe.runs, 1);
    EXPECT_FALSE(probe.sceneWasLoaded);
    EXPECT_FALSE(BlockRaycastController::IsOpenOrPending());
    Step(10);
    EXPECT_FALSE(Loaded());
}

TEST_F(BlockerTest, ACloseThatArrivesWhileTheOpenLoadsFollowsTheOpen) {
    BlockRaycastController::Open("Conectando...");
    CloseProbe first, second;
    // Both closes come before the scene exists and have to wait for it. The second must not
    // replace the first, so both callbacks are checked.
    BlockRaycastController::Close(first.Action());
    BlockRaycastController::Close(second.Action());
    EXPECT_EQ(first.runs, 0);
    ASSERT_TRUE(StepUntil([] { return Loaded(); }, 20));
    Step();
    EXPECT_EQ(View()->textMessage->GetText(), "Conectando...");  // the open was applied
    ASSERT_TRUE(StepUntil([] { return !Loaded(); }, 120));
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);

    OpenNow();  // nothing left over closes the next blocker
    Step(60);
    EXPECT_TRUE(Loaded());
}

TEST_F(BlockerTest, AScreenChangeDuringTheLoadLeavesNoCloseForTheNextBlocker) {
    Register("Menu", [](Scene&) { CreateCanvas("Menu"); });
    BlockRaycastController::Open();
    CloseProbe probe;
    BlockRaycastController::Close(probe.Action());
    // A Single load replaces the screen while the blocker is still loading. The waiting callback
    // still has to run, and the close must not be kept for the blocker opened next.
    SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Single);
    Step(30);
    EXPECT_EQ(probe.runs, 1);
    BlockRaycastController::Open();
    ASSERT_TRUE(StepUntil([] { return Loaded(); }, 20));
    Step(60);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(probe.runs, 1);
}

// Sends a close record straight through the data controller, with no open before it. Show loads
// the scene for that record, and the scene then has to shut itself and run OnClose once.
TEST_F(BlockerTest, AGenericCloseRecordOnAnUnopenedBlockerStillCloses) {
    BlockRaycastStruct close;
    close.Close = true;
    CloseProbe probe;
    close.OnClose = probe.Action();
    Keldrun::BaseDataController<BlockRaycastStruct>::Show(close, BlockRaycastController::SCENE_NAME, LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([&] { return probe.runs > 0; }, 20));
    ASSERT_TRUE(StepUntil([] { return !Loaded(); }, 5));
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(BlockerTest, ItSwallowsTapsAndAnimatesWhileTheGameIsFrozen) {
    Canvas* screen = CreateCanvas("Screen");
    int taps = 0;
    Button* b = CreateButton(screen->gameObject(), "Comprar", "Comprar", Keldrun::Palette::AZUL);
    b->onClick.AddListener([&] { ++taps; });
    // Proves that the button works before the blocker covers it, so an unchanged count later is
    // the blocker's doing.
    Tap(b->gameObject());
    ASSERT_EQ(taps, 1);

    // Frozen before the open, so both the opening and the closing animation have to run without
    // scaled time.
    Time::SetTimeScale(0);
    OpenNow();
    Tap(b->gameObject());
    EXPECT_EQ(taps, 1);
    CloseProbe probe;
    BlockRaycastController::Close(probe.Action());
    EXPECT_TRUE(StepUntil([] { return !Loaded(); }, 200));
    Time::SetTimeScale(1);
    EXPECT_EQ(probe.runs, 1);
    Tap(b->gameObject());
    // 1 + 1 = 2: the button takes taps again, and the tap made under the blocker is not delivered
    // late.
    EXPECT_EQ(taps, 2);
}

}  // namespace
