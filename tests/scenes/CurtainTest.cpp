#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "foundation/scenes/BG.h"
#include "foundation/ui/Palette.h"
#include "tests/support/EngineFixture.h"

using namespace Keldrun;

class CurtainTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* canvas = engine::CreateCanvas("C", 10);
        bg = BG::Create(canvas->gameObject(), Keldrun::Palette::AZUL, Keldrun::Palette::AMARELO);
    }
    BG* bg = nullptr;
};

TEST_F(CurtainTest, OpeningAtTimeScaleZeroEndsInOneRealSecondAndRestoresTime) {
    engine::Time::SetTimeScale(0);
    int opened = 0;
    bg->AddOpenOnce([&] { ++opened; });
    bg->PlayOpenAnimation();
    StepSeconds(0.9);
    EXPECT_EQ(opened, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    StepSeconds(0.2);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_NEAR(bg->bgUp->AnchoredY(), 1130, 1e-3);
    EXPECT_NEAR(bg->bgDown->AnchoredY(), -1130, 1e-3);
}

TEST_F(CurtainTest, TransitionHandlersRunOncePermanentOnesEveryTime) {
    int once = 0, always = 0;
    bg->OnClose.Add([&] { ++always; });
    bg->AddCloseOnce([&] { ++once; });
    bg->PlayCloseAnimation();
    StepSeconds(1.1);
    bg->PlayCloseAnimation();
    StepSeconds(1.1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
    EXPECT_NEAR(bg->bgUp->AnchoredY(), bg->bgUpClosePos, 1e-3);
}

TEST_F(CurtainTest, ClosingWithoutHandlersAndReopeningSnapsClosedFirst) {
    bg->PlayCloseAnimation();
    StepSeconds(1.1);
    bg->PlayOpenAnimation();
    StepSeconds(1.1);
    bg->PlayOpenAnimation();
    EXPECT_NEAR(bg->bgUp->AnchoredY(), bg->bgUpClosePos, 1e-3);
    StepSeconds(0.5);
    EXPECT_GT(bg->bgUp->AnchoredY(), bg->bgUpClosePos);
}

TEST_F(CurtainTest, ReplacedAnimationNeverRunsTheOldContinuation) {
    int closed = 0;
    bg->AddCloseOnce([&] { ++closed; });
    bg->PlayCloseAnimation();
    StepSeconds(0.5);
    bg->PlayOpenAnimation();  // the close is cut short
    StepSeconds(1.2);
    EXPECT_EQ(closed, 0);
}

// A one-shot handler belongs to the move it was added for: when a move the other way cuts
// that move short, the handler is dropped, not kept for the next move of its kind.
TEST_F(CurtainTest, CutShortMoveDropsItsOneShotHandlersForGood) {
    struct Case {
        const char* name;
        bool firstOpens;   // the move that gets a one-shot handler
        bool secondOpens;  // the move started half way through it
        int expectedRuns;  // of the handler, after both and one more full move of the first kind
    };
    const Case cases[] = {
        {"close cut short by an open", false, true, 0},
        {"open cut short by a close", true, false, 0},
        {"close restarted by a close", false, false, 1},
        {"open restarted by an open", true, true, 1},
    };
    auto play = [](BG* b, bool opens) {
        if (opens) b->PlayOpenAnimation();
        else b->PlayCloseAnimation();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        int runs = 0, otherRuns = 0;
        auto once = [&] { ++runs; };
        if (c.firstOpens) bg->AddOpenOnce(once);
        else bg->AddCloseOnce(once);
        play(bg, c.firstOpens);
        StepSeconds(0.5);
        // The cutting move brings a handler of its own, which must still run.
        if (c.secondOpens) bg->AddOpenOnce([&] { ++otherRuns; });
        else bg->AddCloseOnce([&] { ++otherRuns; });
        play(bg, c.secondOpens);
        StepSeconds(1.2);
        EXPECT_EQ(otherRuns, 1);
        play(bg, c.firstOpens);
        StepSeconds(1.2);
        play(bg, !c.firstOpens);
        StepSeconds(1.2);
        EXPECT_EQ(runs, c.expectedRuns);
        EXPECT_EQ(otherRuns, 1);
    }
}

TEST_F(CurtainTest, BuilderThatOpensTheCurtainKeepsTheClosedPositions) {
    float up = bg->bgUpClosePos;
    engine::Scene* scene = nullptr;
    Register("Banner", [&](engine::Scene& s) {
        auto* c = engine::CreateCanvas("C2", 20);
        auto* b = BG::Create(c->gameObject(), Keldrun::Palette::AZUL, Keldrun::Palette::AMARELO);
        b->SetToOpenPos();
        scene = &s;
    });
    LoadNow("Banner", engine::LoadSceneMode::Additive);
    auto* built = BG::Find(scene);
    ASSERT_NE(built, nullptr);
    EXPECT_FLOAT_EQ(built->bgUpClosePos, up);
    built->PlayCloseAnimation();
    StepSeconds(1.1);
    EXPECT_NEAR(built->bgUp->AnchoredY(), up, 1e-3);
}
