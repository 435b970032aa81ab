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
