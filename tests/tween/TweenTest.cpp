/*
 * Pins down how single tweens behave: delays, loops, direction, callbacks, killing, targets that
 * die and engine shutdown, together with the eases and curves that shape them. The fixture tests
 * start tweens, step the manual clock and compare the result with values worked out by hand.
 * Running tweens belong to the engine, and a Tween is a handle that can outlast the one it refers
 * to, so many checks ask what a dead handle still reports. The ease tests need no engine and
 * evaluate the functions directly.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

TEST_F(TweenTest, AdvancesWithFrameTimeAndCompletesOnce) {
    int completes = 0, updates = 0;
    Tween t = Linear(10, 1).OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; });
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(t.IsPlaying());
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    // The frame that completes the tween counts as an update too, so four quarters give four.
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    Quarters(4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheDelayEnds) {
    value = 1;
    int starts = 0;
    Tween t = Linear(11, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 1);  // untouched during the delay
    EXPECT_EQ(starts, 0);
    value = 3;  // moved by someone else before the tween starts
    // At exactly 0.5 s the delay is over: the tween starts and takes 3 as its start value, but has
    // made no progress yet.
    Quarters(1);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 3);
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 3 + 8 * 0.25f);
    // Six quarters in all: 0.5 s of delay and 1 s of movement.
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 11);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstFrame) {
    bool done = false;
    Tweens::To(get, set, 4.f, 0).OnComplete([&] { done = true; });
    // Even a tween without duration writes nothing when it is made; it waits for the next frame.
    EXPECT_FALSE(done);
    Step();
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::To(get, set, 1.f, 1);
    Step(1, 0.25);
    // The expected value is 1 - 0.75 * 0.75 = 0.4375, well away from the 0.25 of a linear tween.
    EXPECT_FLOAT_EQ(value, EvaluateEase(Ease::OutQuad, 0.25f));
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}

TEST(EaseTest, KeyPoints) {
    struct Case {
        Ease ease;
        float at0, at05, at1;
    };
    // An In ease and its Out partner mirror each other, so their middle values add up to 1:
    // -0.0876975 and 1.0876975 for Back. For the same reason each InOut ease passes through 0.5.
    const Case cases[] = {
        {Ease::Linear, 0, 0.5f, 1},       {Ease::InQuad, 0, 0.25f, 1},       {Ease::OutQuad, 0, 0.75f, 1},
        {Ease::InOutQuad, 0, 0.5f, 1},    {Ease::InCubic, 0, 0.125f, 1},     {Ease::OutCubic, 0, 0.875f, 1},
        {Ease::InOutCubic, 0, 0.5f, 1},   {Ease::InOutSine, 0, 0.5f, 1},     {Ease::OutBack, 0, 1.0876975f, 1},
        {Ease::InBack, 0, -0.0876975f, 1}, {Ease::InOutBack, 0, 0.5f, 1},     {Ease::OutElastic, 0, 1.015625f, 1},
        {Ease::InOutElastic, 0, 0.5f, 1}, {Ease::OutBounce, 0, 0.765625f, 1}, {Ease::InOutBounce, 0, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0), c.at0, 1e-5);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.at05, 1e-5);
        EXPECT_NEAR(EvaluateEase(c.ease, 1), c.at1, 1e-5);
    }
}

TEST(EaseTest, BackAndElasticOvershoot) {
    float maxOutBack = 0, minInBack = 0, maxOutElastic = 0;
    // The extremes lie between the key points of the test above, so the curves are sampled in fine
    // steps to find them.
    for (int i = 0; i <= 1000; ++i) {
        float t = float(i) / 1000;
        maxOutBack = std::max(maxOutBack, EvaluateEase(Ease::OutBack, t));
        minInBack = std::min(minInBack, EvaluateEase(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, EvaluateEase(Ease::OutElastic, t));
    }
    // The classic back ease (s = 1.70158) overshoots by 10 %.
    EXPECT_NEAR(maxOutBack, 1.0998f, 1e-3);
    EXPECT_NEAR(minInBack, -0.0998f, 1e-3);
    EXPECT_GT(maxOutElastic, 1.3f);
    // Near 0.36 the value is about 0.98, just before the first landing at 1 / 2.75; at 0.45 it has
    // dropped to about 0.82.
    EXPECT_GT(EvaluateEase(Ease::OutBounce, 0.36f), EvaluateEase(Ease::OutBounce, 0.45f));  // it bounces
}

TEST(EaseTest, CustomCurves) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-5);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-5);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5);
    // Below the straight line at a quarter, so the curve starts slowly.
    EXPECT_LT(smooth.Evaluate(0.25f), 0.25f);
    AnimationCurve hump({{0, 0}, {0.5f, 1}, {1, 0}});
    EXPECT_NEAR(hump.Evaluate(0.5f), 1, 1e-5);
    EXPECT_NEAR(hump.Evaluate(1), 0, 1e-5);
    EXPECT_NEAR(hump.Evaluate(2), 0, 1e-5);  // held flat outside the keys
    EXPECT_NEAR(hump.Evaluate(-1), 0, 1e-5);
    // A curve without keys returns its input, so it acts like a linear ease.
    EXPECT_NEAR(AnimationCurve().Evaluate(0.3f), 0.3f, 1e-6);
}

TEST_F(TweenTest, CustomEaseCurveAndFunctionDriveTheValue) {
    float a = 0, b = 0;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10.f, 1).SetEase(AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 10.f, 1).SetEase([](float t) { return t * t * t; });
    Quarters(2);
    EXPECT_NEAR(a, 10, 1e-4);
    // The function gives 0.5 cubed, 0.125, which scales to 1.25 of the 10.
    EXPECT_NEAR(b, 1.25f, 1e-4);
    Quarters(2);
    EXPECT_NEAR(a, 0, 1e-4);  // the curve decides, even an end back at the start
    EXPECT_NEAR(b, 10, 1e-4);
}

TEST_F(TweenTest, RestartLoopsRunAgainFromTheStart) {
    int steps = 0, completes = 0;
    Tween t = Linear(10, 1).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // 1.25 s is one full loop and a quarter of the second.
    Quarters(5);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // The duration counts all the loops, not just one.
    EXPECT_FLOAT_EQ(t.Duration(), 3);
    Quarters(7);
    EXPECT_FLOAT_EQ(value, 10);
    // The last loop's end fires the step callback as well, whereas OnComplete fires just once,
    // after all three.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, YoyoLoopsRunBackAndEndAtTheStart) {
    std::vector<float> atLoopEnds;
    Tween t = Linear(10, 1).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { atLoopEnds.push_back(value); });
    // A quarter into the second loop, which runs from 10 back to 0.
    Quarters(5);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 0);
    // The second loop ends at the start value, so a yoyo with an even number of loops finishes
    // where it began.
    EXPECT_EQ(atLoopEnds, (std::vector<float>{10, 0}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, InfiniteLoopsKeepGoingUntilKilled) {
    Tween t = Linear(10, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Quarters(41);  // 10.25 s: loop 20 (forward) a quarter through
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 20);
    // After an even number of loops the tween runs forward, and 0.25 s is half of a 0.5 s loop.
    EXPECT_FLOAT_EQ(value, 5);
    t.Kill();
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompletingAnInfiniteLoopEndsItsCurrentLoop) {
    bool done = false;
    Tween t = Linear(10, 1).SetLoops(-1).OnComplete([&] { done = true; });
    Quarters(5);
    // An endless tween has no last loop to jump to, so the current one is taken to its end and the
    // tween is over.
    t.Complete();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, AutoKillOffPlaysBackwardsForwardAndRewinds) {
    int completes = 0, rewinds = 0;
    // Auto-kill has to be off, or the tween would be dead after its first run and every later call
    // would do nothing.
    Tween t = Linear(10, 1).SetAutoKill(false).OnComplete([&] { ++completes; }).OnRewind([&] { ++rewinds; });
    Quarters(4);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(completes, 1);

    t.PlayBackwards();
    EXPECT_TRUE(t.IsBackwards());
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 0);
    // Reaching the start while playing backwards fires OnRewind and stops the tween there.
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(t.IsPlaying());
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 0);

    t.PlayForward();
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 5);
    t.PlayBackwards();  // turns around midway
    // Turning around keeps the position: from 0.5 back by 0.25 gives 2.5.
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.PlayForward();
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 10);
    // Each arrival at the end fires OnComplete, so the second forward run makes it two.
    EXPECT_EQ(completes, 2);

    // Takes effect at once and leaves the tween paused, as the two quarters below show. Restart is
    // what sets it moving again.
    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 0);
    t.Restart();
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, BackwardsSkipsTheDelay) {
    Tween t = Linear(10, 1).SetDelay(1).SetAutoKill(false);
    // One second of delay and one of movement.
    Quarters(8);
    EXPECT_FLOAT_EQ(value, 10);
    t.PlayBackwards();
    // One second brings it back to 0 and stops it; the delay isn't waited out again on the way
    // back.
    Quarters(4);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0);
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    float a = 0, b = 0;
    int aDone = 0, bDone = 0, aKilled = 0, bKilled = 0;
    Tween ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10.f, 1)
                   .SetEase(Ease::Linear)
                   .OnComplete([&] { ++aDone; })
                   .OnKill([&] { ++aKilled; });
    Tween tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 10.f, 1)
                   .SetEase(Ease::Linear)
                   .OnComplete([&] { ++bDone; })
                   .OnKill([&] { ++bKilled; });
    Quarters(1);
    // The plain kill leaves the value at 2.5 and skips OnComplete, while Kill(true) jumps to 10
    // and fires it. OnKill fires once in both cases.
    ta.Kill();
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 10);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(aKilled, 1);
    EXPECT_EQ(bKilled, 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    ta.Kill(true);  // a dead handle does nothing
    ta.Complete();
    Quarters(4);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_EQ(aDone, 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndEvenBeforeTheDelay) {
    int done = 0, starts = 0;
    Tween t = Linear(10, 1).SetDelay(5).OnStart([&] { ++starts; }).OnComplete([&] { ++done; });
    // Completing during the delay still starts the tween first, so OnStart and OnComplete come as
    // a pair.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledRunsAtTimeScaleZeroWhileScaledFreezes) {
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    // Half a second at scale 0 moves only the unscaled tween. The next half at scale 0.5 adds 0.25
    // s to the scaled one and again 0.5 s to the other.
    Quarters(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::SetTimeScale(0.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, TweenDiesWithItsTargetAndNeverCallsBack) {
    GameObject* go = GameObject::Create("panel");
    int updates = 0, completes = 0, kills = 0;
    Tween t = Tweens::LocalMove(go, {100, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Quarters(1);
    EXPECT_FLOAT_EQ(go->localPosition.x, 25);
    Destroy(go);  // freed at the end of this frame's step
    t.Complete();  // a dead target is not touched, not even to complete
    Quarters(8);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 0);
    // The death of the target ends the tween silently: not even OnKill fires, unlike with an
    // explicit kill.
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TargetDestroyedInsideACallbackStopsTheRest) {
    GameObject* go = GameObject::Create("coin");
    int completes = 0;
    // The object goes in the first frame, long before either tween on it could complete, so a
    // callback counted here would come from a tween that outlived its target.
    Tweens::Scale(go, 2.f, 1).OnUpdate([&] { Destroy(go); }).OnComplete([&] { ++completes; });
    Tweens::Rotate(go, 90, 0.5f).SetLink(go).OnStepComplete([&] { ++completes; });
    Quarters(8);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LinkedObjectAlsoEndsTheTween) {
    GameObject* owner = GameObject::Create("owner");
    int completes = 0;
    // This tween writes to a float and has no object of its own; the link alone ties its life to
    // the owner.
    Tween t = Linear(1, 1).SetLink(owner).OnComplete([&] { ++completes; });
    Quarters(1);
    Destroy(owner);
    Quarters(4);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int bDone = 0;
    Tweens::Move(a, {10, 0, 0}, 1);
    Tweens::Scale(a, 3.f, 1);
    Tweens::Move(b, {0, 10, 0}, 1).OnComplete([&] { ++bDone; });
    Quarters(1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Returns how many tweens it ended, here the move and the scale, and leaves those of b
    // running.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Complete(b), 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_FLOAT_EQ(b->Position().y, 10);
    Vec3 frozen = a->Position();
    Quarters(4);
    EXPECT_EQ(a->Position(), frozen);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillById) {
    Linear(10, 1).SetId("fade");
    Tweens::Delay(1).SetId("other");
    EXPECT_EQ(Tweens::KillById("fade"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, CallbacksThatKillAndCreateTweensDuringTheUpdate) {
    float b = 0, c = 0;
    Tween tb;
    Tween tc;
    int selfKilledUpdates = 0;
    // The handles are declared before the callbacks that use them, since the lambdas capture them
    // by reference and are made before the handles are assigned.
    Tween self;
    // The first tween kills the one after it in the list and makes a new one.
    Linear(10, 1).OnUpdate([&] {
        tb.Kill();
        // An unassigned handle tests false, so the tween is made in the first update only.
        if (!tc) tc = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.f, 1).SetEase(Ease::Linear);
    });
    tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 10.f, 1);
    self = Tweens::Delay(1).OnUpdate([&] {
        ++selfKilledUpdates;
        self.Kill();
    });
    Quarters(1);
    EXPECT_FLOAT_EQ(b, 0);  // killed before its turn
    EXPECT_FLOAT_EQ(c, 0);  // made during the update: runs from the next frame
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsActive());
    Quarters(1);
    EXPECT_FLOAT_EQ(c, 0.25f);
    // Two frames have passed, but the tween killed itself in its first update and got no second.
    EXPECT_EQ(selfKilledUpdates, 1);
}

TEST_F(TweenTest, OnCompleteStartsTheNextTweenAndKillAllInsideACallback) {
    int chained = 0;
    Linear(10, 0.5f).OnComplete([&] {
        ++chained;
        Linear(0, 0.5f).OnComplete([&] {
            ++chained;
            Tweens::KillAll();
        });
    });
    // Does nothing for 100 s; it is here so that KillAll has a tween other than the calling one to
    // end.
    Tweens::Delay(100);
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 10);
    // The second tween was made in the callback at 0.5 s and runs from the next frame, so it ends
    // at 1 s, where it kills everything from inside its own completion.
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(chained, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillFromItsOwnCompleteCallbackOutsideTheFrame) {
    Tween t;
    int kills = 0;
    t = Linear(10, 1).SetAutoKill(false).OnComplete([&] { t.Kill(); }).OnKill([&] { ++kills; });
    // Complete runs the callback at once, so the tween is killed while it is still being
    // completed. OnKill must fire once, not again when the call returns.
    t.Complete();
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeAndFrom) {
    value = 5;
    // The end is counted from the start value: 5 + 10 = 15.
    Linear(10, 1).SetRelative();
    Quarters(4);
    EXPECT_FLOAT_EQ(value, 15);

    GameObject* go = GameObject::Create("modal");
    // From swaps the ends: the given 0 becomes the start and the current scale of 1 the target.
    Tweens::Scale(go, 0.f, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(go->localScale, Vec3::Zero());  // the from value shows at once
    Quarters(2);
    EXPECT_FLOAT_EQ(go->localScale.x, 0.5f);
    Quarters(2);
    EXPECT_EQ(go->localScale, Vec3::One());
}

TEST_F(TweenTest, TransformShapes) {
    GameObject* parent = GameObject::Create("parent");
    parent->localPosition = {100, 0, 0};
    GameObject* go = GameObject::Create("child", parent);
    go->localPosition = {1, 2, 3};
    Tweens::Move(go, {200, 50, 3}, 1).SetEase(Ease::Linear);
    Quarters(4);
    EXPECT_EQ(go->Position(), Vec3(200, 50, 3));
    // Move works in world space: with the parent at x = 100, world 200 is local 100.
    EXPECT_EQ(go->localPosition, Vec3(100, 50, 3));

    // Both run at once on one position, so each may write only its own axis; writing the whole
    // vector would undo the other's movement.
    Tweens::MoveX(go, 300, 1);
    Tweens::LocalMoveY(go, -50, 1);
    Quarters(4);
    EXPECT_EQ(go->Position(), Vec3(300, -50, 3));

    Tweens::Rotate(go, 720, 1).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_FLOAT_EQ(go->localRotation, 360);
    Quarters(2);
    EXPECT_FLOAT_EQ(go->localRotation, 720);  // not wrapped

    Tweens::Scale(go, Vec3(2, 3, 4), 1);
    Quarters(4);
    EXPECT_EQ(go->localScale, Vec3(2, 3, 4));
}

TEST_F(TweenTest, PunchScaleSwingsAndReturns) {
    GameObject* go = GameObject::Create("coin");
    float highest = 1, lowest = 1;
    Tweens::PunchScale(go, {0.2f, 0.2f, 0.2f}, 1, 10, 1).OnUpdate([&] {
        highest = std::max(highest, go->localScale.x);
        lowest = std::min(lowest, go->localScale.x);
    });
    Step(100, 0.01);
    EXPECT_EQ(go->localScale, Vec3::One());
    EXPECT_GT(highest, 1.1f);
    // The swing never goes past the given strength: 1 + 0.2, with a little room for float error.
    EXPECT_LE(highest, 1.2f + 1e-5f);
    EXPECT_LT(lowest, 0.95f);

    lowest = 1;
    Tweens::PunchScale(go, {0.4f, 0.4f, 0.4f}, 1, 10, 0).OnUpdate([&] { lowest = std::min(lowest, go->localScale.x); });
    Step(100, 0.01);
    EXPECT_FLOAT_EQ(lowest, 1);  // no elasticity: never below the start
    EXPECT_EQ(go->localScale, Vec3::One());
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
    GameObject* go = GameObject::Create("coin");
    // The hop is added to the straight path from start to end and is at its full height halfway.
    Tweens::Jump(go, {100, 0, 0}, -500, 1, 1).SetEase(Ease::Linear);
    Quarters(2);
    EXPECT_FLOAT_EQ(go->Position().x, 50);
    EXPECT_FLOAT_EQ(go->Position().y, -500);  // a negative hop goes down
    Quarters(2);
    EXPECT_EQ(go->Position(), Vec3(100, 0, 0));

    // Two hops of 0.5 s each on a path that climbs from 0 to 20. At 0.25 s the path is at 5 and
    // the hop adds its full 10.
    Tweens::Jump(go, {100, 20, 0}, 10, 2, 1).SetEase(Ease::Linear);
    Quarters(1);
    EXPECT_FLOAT_EQ(go->Position().y, 5 + 10);  // top of the first hop
    Quarters(1);
    EXPECT_FLOAT_EQ(go->Position().y, 10);  // between hops
    Quarters(2);
    EXPECT_EQ(go->Position(), Vec3(100, 20, 0));
}

TEST_F(TweenTest, VectorAndColourTweens) {
    Vec2 anchored{0, -1500};
    Color colour = Color::White();
    Tweens::To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2(0, -331), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0, 0, 0), 1).SetEase(Ease::Linear);
    Quarters(2);
    // Each component moves on its own, so halfway every one is the mean of its two ends.
    EXPECT_FLOAT_EQ(anchored.y, (-1500 - 331) / 2.f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    Quarters(2);
    EXPECT_EQ(colour, Color(1, 0, 0, 0));
}

TEST_F(TweenTest, ShutdownReleasesTweensAndTheNextEngineStartsClean) {
    auto witness = std::make_shared<int>(0);
    Tween t = Linear(10, 1).OnComplete([witness] {});
    Tweens::Delay(10).SetLoops(-1);
    // One count is the local pointer and the other the copy in the callback, so the count tells
    // whether the callback is still kept.
    EXPECT_EQ(witness.use_count(), 2);
    eng.reset();
    EXPECT_EQ(witness.use_count(), 1);  // the callback went with the engine
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(Tweens::Delay(1).IsActive());  // no engine: nothing runs

    // The new engine shares the clock and preferences of the old one, but must not inherit its
    // endless delay.
    eng = std::make_unique<Engine>(EngineOptions{clock, prefs});
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Linear(4, 1);
    Quarters(4);
    EXPECT_FLOAT_EQ(value, 4);
    t.Complete();  // a handle from the old engine stays dead
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ObjectsDestroyedAtShutdownMayStillCallTheLibrary) {
    struct Seen {
        bool destroyed = false;
        Tween made;
    };
    auto seen = std::make_shared<Seen>();
    auto witness = std::make_shared<int>(0);
    // Calls the library from OnDestroy, which runs while the engine is being torn down: it kills
    // the tweens of its object and then starts a new one on that dying object.
    struct Killer : Component {
        std::shared_ptr<Seen> seen;
        std::shared_ptr<int> witness;
        void OnDestroy() override {
            seen->destroyed = true;
            Tweens::Kill(gameObject());
            seen->made = Tweens::Scale(gameObject(), 2.f, 1).OnComplete([w = witness] {});
        }
    };
    GameObject* go = GameObject::Create("go");
    auto* killer = go->AddComponent<Killer>();
    killer->seen = seen;
    killer->witness = witness;
    Tween running = Tweens::Scale(go, 3.f, 1);
    // One frame with everything alive, so that the shutdown meets a tween that is really running.
    Step();
    ASSERT_TRUE(running.IsActive());
    eng.reset();  // under the sanitizers: no use after free
    // The calls really happened during the shutdown ...
    EXPECT_TRUE(seen->destroyed);
    // ... and nothing they made outlives the engine: no tween, no kept callback.
    EXPECT_FALSE(running.IsActive());
    EXPECT_FALSE(seen->made.IsActive());
    // The component's copy went with the object and the callback's with the refused or dropped
    // tween, which leaves the local pointer alone.
    EXPECT_EQ(witness.use_count(), 1);
    eng = std::make_unique<Engine>(EngineOptions{clock, prefs});
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
