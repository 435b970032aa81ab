// Bubbles on the field: taps, the burst and its delay, contact, the special kinds, the end of play.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "minigames/bubbles/WorldLabel.h"
#include "tests/bubbles/BubbleFixture.h"

using namespace bubbletest;

// Each test starts with the plain field loaded and play already running, so the bubbles it sees
// are those it places itself.
class BubbleFieldTest : public BubbleTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the field must load with the fake services, the
        // scripted random and the sound recorder already in place.
        BubbleTest::SetUp();
        LoadField();
    }
    // Counts both pop sounds together, so a test need not know which of them a kind plays. The
    // bomb has its own sound and is not counted here.
    int Pops() const { return int(Named("SFX_Bolha_Big").size() + Named("SFX_Bolha_Small").size()); }
};

TEST_F(BubbleFieldTest, TapScoresOwnColourOnlyAndShowsThePoints) {
    auto* blue = Place("Blue", {-1.5f, 0});
    auto* yellow = Place("Yellow", {1.5f, 0});
    Step();
    Tap(blue->gameObject());
    EXPECT_TRUE(blue->IsDead());
    EXPECT_EQ(Manager()->PointsBlue(), 1);
    EXPECT_TRUE(blue->scoreTxt->visible);
    EXPECT_EQ(blue->scoreTxt->text, "+1");
    Tap(yellow->gameObject());
    EXPECT_TRUE(yellow->IsDead());
    // A tap counts as the blue side's touch. The yellow bubble still pops and sounds, but neither
    // total moves and its points label stays hidden.
    EXPECT_EQ(Manager()->PointsYellow(), 0);
    EXPECT_EQ(Manager()->PointsBlue(), 1);
    EXPECT_FALSE(yellow->scoreTxt->visible);
    EXPECT_EQ(Pops(), 2);

    // A popped bubble takes no more touches, by tap or in code.
    Tap(blue->gameObject());
    blue->Touch(TeamColor::Azul);
    EXPECT_EQ(Manager()->PointsBlue(), 1);
    EXPECT_EQ(Pops(), 2);
}

TEST_F(BubbleFieldTest, ExplodedFollowsThePopByEightTenthsOfRealTime) {
    auto* b = Place("Blue", {0, 0});
    int raised = 0;
    b->onBubbleExploded = [&] { ++raised; };
    Step();
    engine::Time::SetTimeScale(0);  // a paused game still finishes the pop
    b->Explode();
    // The second call must neither restart the delay nor raise the event twice.
    b->Explode();
    // 0.75 s is just short of the 0.8 s delay, and the next 0.1 s takes it to 0.85 s, just past
    // it. The last full second shows that nothing is raised again.
    StepSeconds(0.75);
    EXPECT_EQ(raised, 0);
    StepSeconds(0.1);
    EXPECT_EQ(raised, 1);
    StepSeconds(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(BubbleFieldTest, OverlappingLiveBubblesBurstEachOtherWithoutScoring) {
    // A spawn box around a bubble is not a bubble: it stays.
    auto* box = engine::GameObject::Create("Area")->AddComponent<engine::BoxCollider2D>();
    box->size = {1, 1};
    box->isTrigger = true;
    box->gameObject()->localPosition = {1.5f, 2, 0};
    auto* inBox = Place("Blue", {1.5f, 2});
    // A popped bubble under a new one does not burst it either.
    auto* popped = Place("Yellow", {-1.5f, 2});
    // It has to be popped before the next bubble lands on the same spot. Two live ones would burst
    // each other, as the pair below does.
    popped->Explode();
    auto* onPopped = Place("Blue", {-1.5f, 2});
    auto* a = Place("Blue", {0, -1});
    // Only 0.1 apart, so the two overlap although their colours differ.
    auto* b = Place("Yellow", {0.1f, -1});
    StepSeconds(0.2);
    EXPECT_TRUE(a->IsDead());
    EXPECT_TRUE(b->IsDead());
    EXPECT_FALSE(inBox->IsDead());
    EXPECT_FALSE(onPopped->IsDead());
    EXPECT_EQ(Manager()->PointsBlue(), 0);
    EXPECT_EQ(Manager()->PointsYellow(), 0);
}

TEST_F(BubbleFieldTest, UntouchedBubbleGrowsThenBurstsUnscored) {
    random->floats = {3.0f, 1.5f};  // growth time, then target scale
    auto* b = Place("Blue", {0, 0});
    StepSeconds(2.9);
    EXPECT_FALSE(b->IsDead());
    // After 2.9 of the 3 s of growth the scale is expected to be near its target of 1.5, so 1.2
    // leaves a wide margin.
    EXPECT_GT(b->gameObject()->localScale.x, 1.2f);
    // This brings the total to 3.1 s, just past the growth time.
    StepSeconds(0.2);
    EXPECT_TRUE(b->IsDead());
    EXPECT_EQ(Manager()->PointsBlue(), 0);
}

TEST_F(BubbleFieldTest, InvertSwapsTheTwoColoursAndLeavesPoppedBubbles) {
    auto* blue1 = Place("Blue", {-2, 3});
    auto* blue2 = Place("Blue", {0, 3});
    auto* yellow = Place("Yellow", {2, 3});
    auto* poppedBlue = Place("Blue", {-2, -3});
    auto* invert = Place("Invert", {2, -3});
    Step();
    // Popped before the invert bubble is touched, so it keeps its blue kind while the two live
    // blues turn yellow.
    poppedBlue->Explode();
    invert->Touch(TeamColor::Azul);
    EXPECT_EQ(blue1->GetBubble()->name, "Yellow");
    EXPECT_EQ(blue2->GetBubble()->name, "Yellow");
    EXPECT_EQ(yellow->GetBubble()->name, "Blue");
    EXPECT_EQ(poppedBlue->GetBubble()->name, "Blue");
    EXPECT_TRUE(invert->IsDead());
    EXPECT_EQ(Manager()->PointsBlue(), 0);
    EXPECT_EQ(Named("SFX_Bolha_Small").size(), 1u);  // the invert kind is worth 1
}

TEST_F(BubbleFieldTest, BombCostsTheToucherAndVibratesOnlyForTheLocalSide) {
    // Both sides start each case at 30. A bomb takes blue to 0 but yellow to -50, each side's own
    // lowest total, and leaves the other side at 30.
    struct Case {
        TeamColor toucher;
        const char* vibration;
        int vibrations;
        int blue, yellow;
    } cases[] = {{TeamColor::Azul, "True", 1, 0, 30},
                 {TeamColor::Azul, "False", 0, 0, 30},
                 {TeamColor::Amarelo, "True", 0, 30, -50}};
    for (auto& c : cases) {
        // The totals are written straight to the fields because the case before has left one of
        // them at its lowest value.
        Manager()->_pointsblue = 30;
        Manager()->_pointsYellow = 30;
        services->vibrations = 0;
        engine::Preferences::SetString("vibration", c.vibration);
        Place("Bomb", {0, 0})->Touch(c.toucher);
        EXPECT_EQ(services->vibrations, c.vibrations) << ToString(c.toucher) << " " << c.vibration;
        EXPECT_EQ(Manager()->PointsBlue(), c.blue);
        EXPECT_EQ(Manager()->PointsYellow(), c.yellow);
    }
    // The recorded sounds add up over the three cases: the bomb is heard whoever touches it and
    // whatever the vibration setting is.
    EXPECT_EQ(Named("SFX_Bolha_Bomb").size(), 3u);
}

TEST_F(BubbleFieldTest, SpecialScoresItsOwnPointsForEitherSide) {
    auto* other = Place("Yellow", {2, 2});
    Place("Special", {0, 0})->Touch(TeamColor::Amarelo);
    Place("Special", {-2, 0})->Touch(TeamColor::Azul);
    EXPECT_EQ(Manager()->PointsYellow(), 5);
    EXPECT_EQ(Manager()->PointsBlue(), 5);
    // A special bubble only scores here; it does not pop its neighbours.
    EXPECT_FALSE(other->IsDead());
}

TEST_F(BubbleFieldTest, EndOfPlayFreezesEveryBubble) {
    auto* b = Place("Blue", {0, 0});
    StepSeconds(0.5);
    // Raises the end directly instead of waiting for the timer to run out.
    Manager()->MinigameEnd.Invoke();
    // Read after the end but before the tap and the wait, so any later growth would show as a
    // difference.
    float scale = b->gameObject()->localScale.x;
    Tap(b->gameObject());
    StepSeconds(6);
    EXPECT_FALSE(b->IsDead());
    EXPECT_FALSE(b->Enabled());
    EXPECT_FLOAT_EQ(b->gameObject()->localScale.x, scale);
    EXPECT_EQ(Manager()->PointsBlue(), 0);
}

TEST_F(BubbleFieldTest, BackKeyOpensThenClosesThePause) {
    PressBack();
    Step();
    // The second press closes because the fake reports the pause as loaded once it has been
    // opened.
    PressBack();
    Step();
    EXPECT_EQ(services->modalCalls, (std::vector<std::string>{"Open PopUp_Pause", "Close PopUp_Pause"}));
}
