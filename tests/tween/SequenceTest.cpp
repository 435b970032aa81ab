/*
 * Covers sequences: how children are placed on a shared timeline, and how loops, yoyo, nesting,
 * rewinding, killing and dead targets act on the whole. Each test builds a sequence before the
 * first frame, since its children are fixed once it has started, and then steps the manual clock
 * in exact fractions of a second. The children write to local floats, the fixture's value or a
 * GameObject, and the tests compare these with the timeline worked out by hand. Callback logs pin
 * down the order of events that fall in one frame.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/tween/TweenFixture.h"

using namespace engine;

class SequenceTest : public tweentest::TweenTest {
protected:
    std::vector<std::string> log;
    // A linear tween of its own float that logs its start and end with the clock time.
    Tween Logged(const std::string& name, float& v, float end, float duration) {
        // The float is captured by reference and must outlive the tween; the name is copied
        // because the callbacks run after this call has returned.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { log.push_back(name + "+" + Now()); })
            .OnComplete([this, name] { log.push_back(name + "-" + Now()); });
    }
    // Adding 0.5 before the cut to int rounds to the nearest eighth, so 0.75 s gives "6".
    std::string Now() const { return std::to_string(int(Time::GetTime() * 8 + 0.5)); }  // in eighths of a second
};

TEST_F(SequenceTest, AppendJoinIntervalAndInsertOrdering) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Logged("a", a, 1, 0.5f));       // 0 .. 0.5
    s.Join(Logged("b", b, 1, 0.25f));        // 0 .. 0.25
    s.AppendInterval(0.25f);                 // 0.5 .. 0.75
    s.Append(Logged("c", c, 1, 0.25f));      // 0.75 .. 1
    // Insert takes an absolute time and leaves the other children where they are. Since it ends at
    // 0.25 + 1 = 1.25, it also sets the length of the sequence.
    s.Insert(0.25f, Logged("d", d, 1, 1));   // 0.25 .. 1.25
    bool done = false;
    s.OnComplete([&] { log.push_back("seq-" + Now()); done = true; });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Step(10, EIGHTH);
    EXPECT_TRUE(done);
    // The starts at time 0 are logged as 1 because the first frame ends at an eighth. At 2, b ends
    // before d starts, and at 10 the last child completes before the sequence does.
    EXPECT_EQ(log, (std::vector<std::string>{"a+1", "b+1", "b-2", "d+2", "a-4", "c+6", "c-8", "d-10", "seq-10"}));
    EXPECT_FLOAT_EQ(a + b + c + d, 4);
}

TEST_F(SequenceTest, ValuesFollowTheTimeline) {
    GameObject* go = GameObject::Create("shine");
    go->localPosition = {-600, 0, 0};
    Sequence s = Tweens::Sequence();
    s.AppendInterval(0.5f);
    s.Append(Tweens::LocalMoveX(go, 600, 0.5f).SetEase(Ease::Linear));
    std::vector<float> atLoopEnds;
    // The callback must see the end of the finished loop, 600, although the same frame then puts
    // the object back at -600 for the next one.
    s.SetLoops(-1).OnStepComplete([&] { atLoopEnds.push_back(go->localPosition.x); });
    Quarters(2);
    EXPECT_FLOAT_EQ(go->localPosition.x, -600);  // the pause
    // 0.75 s is halfway through the move that follows the pause: -600 + 1200 * 0.5 = 0.
    Quarters(1);
    EXPECT_FLOAT_EQ(go->localPosition.x, 0);
    Quarters(1);
    EXPECT_EQ(atLoopEnds, std::vector<float>{600});
    EXPECT_FLOAT_EQ(go->localPosition.x, -600);  // the next loop starts over
    Quarters(3);
    EXPECT_FLOAT_EQ(go->localPosition.x, 0);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksAtTimesFireEveryLoop) {
    std::vector<std::string> calls;
    Sequence s = Tweens::Sequence();
    s.AppendCallback([&] { calls.push_back("start"); });
    s.AppendInterval(0.5f);
    // Inserting doesn't move the append position, so "end" still lands at 0.5 s, after the
    // interval.
    s.InsertCallback(0.25f, [&] { calls.push_back("mid"); });
    s.AppendCallback([&] { calls.push_back("end"); });
    s.SetLoops(2);
    Quarters(1);
    // The callback at time 0 waits for the first frame, where it fires together with the one at
    // 0.25 s, in timeline order.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid"}));
    Quarters(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequenceGoesBackAndForth) {
    float alpha = 1;
    Sequence s = Tweens::Sequence();
    s.AppendInterval(0.5f);
    s.Append(Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.f, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(-1, LoopType::Yoyo);
    Quarters(4);
    EXPECT_FLOAT_EQ(alpha, 0);
    // At 1.25 s the second loop runs backwards and stands at 0.75 on the timeline, the middle of
    // the fade.
    Quarters(1);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Quarters(1);
    EXPECT_FLOAT_EQ(alpha, 1);
    Quarters(2);
    EXPECT_FLOAT_EQ(alpha, 1);  // the pause, backwards
    Quarters(2);
    EXPECT_FLOAT_EQ(alpha, 1);  // and forwards again
    Quarters(2);
    EXPECT_FLOAT_EQ(alpha, 0);
}

TEST_F(SequenceTest, NestedSequencesAndPlayBackwardsWithAutoKillOff) {
    float a = 0, b = 0;
    Sequence inner = Tweens::Sequence();
    inner.Append(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 4.f, 0.5f).SetEase(Ease::Linear));
    Sequence outer = Tweens::Sequence();
    outer.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 2.f, 0.5f).SetEase(Ease::Linear));
    outer.Append(inner);
    // Without this the sequence would be killed on completing and could not be played backwards
    // below.
    outer.SetAutoKill(false);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // children belong to the sequence
    Quarters(3);
    // At 0.75 s the first child is done and the nested one is halfway to 4.
    EXPECT_FLOAT_EQ(a, 2);
    EXPECT_FLOAT_EQ(b, 2);
    Quarters(1);
    EXPECT_TRUE(outer.IsComplete());
    EXPECT_TRUE(outer.IsActive());

    inner.Kill();  // nested: the outer sequence drives it
    outer.PlayBackwards();
    Quarters(1);
    // Back at 0.75 on the timeline only the nested child has moved; a keeps its end value until
    // the timeline gets below 0.5.
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_FLOAT_EQ(a, 2);
    Quarters(3);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(a, 0);
    outer.PlayForward();
    Quarters(4);
    EXPECT_FLOAT_EQ(a, 2);
    EXPECT_FLOAT_EQ(b, 4);
    // Rewinding writes the start values at once, with no frame in between.
    outer.Rewind();
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(SequenceTest, SameValueTweenedTwiceRewindsToTheFirstStart) {
    value = 1;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(5, 0.5f));
    // This child starts from the 5 left by the first. Rewinding therefore has to undo the later
    // child first; the other way round the value would end at 5 instead of 1.
    s.Append(Linear(9, 0.5f));
    s.SetAutoKill(false);
    Quarters(4);
    EXPECT_FLOAT_EQ(value, 9);
    s.Rewind();
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(SequenceTest, ChildWithDeadTargetIsSkippedAndTheRestGoesOn) {
    GameObject* go = GameObject::Create("star");
    int childCompletes = 0;
    bool done = false;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(go, 2.f, 0.5f).OnComplete([&] { ++childCompletes; }));
    s.Join(Linear(1, 1));
    s.OnComplete([&] { done = true; });
    Quarters(1);
    // The scale tween is halfway. It must not complete, but the joined one still needs its full
    // second, and so does the sequence.
    Destroy(go);
    Quarters(4);
    EXPECT_EQ(childCompletes, 0);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(SequenceTest, KillingTheSequenceFromAChildCallbackStopsIt) {
    float a = 0, b = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.25f).OnComplete([&] { s.Kill(); }));
    s.Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f).SetEase(Ease::Linear));
    Quarters(4);
    EXPECT_FLOAT_EQ(a, 1);
    // The joined tween may or may not get its value in the frame of the kill, so both 0 and 0.25
    // pass.
    EXPECT_LE(b, 0.25f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChangesAfterTheStartAreRefused) {
    float a = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(1, 1));
    Quarters(1);
    Tween late = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.25f);
    s.Append(late);
    // The refused tween adds nothing to the length, and the sequence doesn't take it over.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_TRUE(late.IsActive());  // still runs on its own
    Quarters(1);
    EXPECT_FLOAT_EQ(a, 1);
    s.Append(s);  // a sequence never holds itself
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, SequenceCompleteAndKillWithComplete) {
    float a = 0, b = 0;
    int completes = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 3.f, 1));
    s.Append(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 5.f, 1).OnComplete([&] { ++completes; }));
    Quarters(1);
    // At 0.25 s the second child hasn't started yet, but completing must still carry it to its end
    // and fire its callback once.
    s.Kill(true);
    EXPECT_FLOAT_EQ(a, 3);
    EXPECT_FLOAT_EQ(b, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}
