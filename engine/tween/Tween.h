#pragma once
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
namespace tween_detail {
class TweenState;
}

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop runs backwards
};

using TweenCallback = Delegate<void()>;

// Weak handle of a running tween or sequence. The tween manager owns the tween; once it is
// killed (or completes with auto-kill on, or its target is destroyed) every call on the
// handle does nothing and the queries read false/0. Handles are cheap to copy and keep.
//
// Setters return the handle, so a tween is set up in one expression:
//   Tweens::Scale(panel, 1.f, 0.5f).SetEase(Ease::OutBack).OnComplete(done);
// A tween nested in a sequence is driven by the sequence: its playback controls are ignored.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<tween_detail::TweenState> s) : state(std::move(s)) {}

    // Settings (take effect best before the tween starts).
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(EaseFunction fn);
    // loops: number of runs; -1 repeats forever (inside a sequence, -1 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances by real time, so it runs while the time scale is 0.
    Tween& SetUpdate(bool independentOfTimeScale);
    // false: the tween stays after completing, for PlayBackwards/Rewind/Restart; kill it yourself.
    Tween& SetAutoKill(bool autoKill);
    // End value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Runs from the given end value to the current one; applies the end value at once.
    // Call after SetRelative when both are wanted.
    Tween& From();
    // The tween dies with `target` (never calls back after it is destroyed) and is found by
    // Tweens::Kill(target). A tween may have no target.
    Tween& SetTarget(Object* target);
    // Further objects whose destruction also kills the tween silently (a callback's owner).
    Tween& SetLink(Object* object);
    Tween& SetId(std::string id);

    Tween& OnStart(TweenCallback cb);         // once, when the delay is over
    Tween& OnUpdate(TweenCallback cb);        // after every change of the value
    Tween& OnStepComplete(TweenCallback cb);  // at the end of each loop
    Tween& OnComplete(TweenCallback cb);      // when the end is reached going forward
    Tween& OnRewind(TweenCallback cb);        // when the start is reached going backwards
    Tween& OnKill(TweenCallback cb);          // when killed (not when its target died)

    // Playback.
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start value (the delay runs again on the next play) and paused.
    void Rewind();
    // From the start (delay included), playing forward.
    void Restart();
    // Jumps to the end value, calls OnComplete, and dies unless auto-kill is off. A tween
    // with infinite loops completes at the end of its current loop.
    void Complete();
    // Stops the tween where it is; with complete = true it first jumps to the end and calls
    // OnComplete.
    void Kill(bool complete = false);
    // Moves to a time (delay included) and plays or pauses.
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Seconds into the tween, delay included.
    float Elapsed() const;
    // One loop; with includeLoops, delay plus all loops (infinite: a very large number).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    std::shared_ptr<tween_detail::TweenState> Lock() const { return state.lock(); }

protected:
    std::weak_ptr<tween_detail::TweenState> state;

private:
    Tween& SetCallback(TweenCallback tween_detail::TweenState::*slot, TweenCallback cb);
};

// A timeline of tweens. Build it before it first updates (that is, in the same frame):
// later additions are refused.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<tween_detail::TweenState> s) : Tween(std::move(s)) {}

    // At the current end of the sequence.
    Sequence& Append(const Tween& t);
    // At the start time of the last appended, joined or inserted item.
    Sequence& Join(const Tween& t);
    // At a time from the start of the sequence.
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback cb);
    Sequence& InsertCallback(float atSeconds, TweenCallback cb);
};

}  // namespace engine
