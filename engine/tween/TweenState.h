#pragma once
// Internal to engine/tween: the state behind a Tween handle.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::tween_detail {

// What a tweener changes. Capture reads the start value when the tween starts; Apply gets
// the eased progress (may leave [0, 1] for overshooting eases).
class Property {
public:
    virtual ~Property() = default;
    virtual void Capture() = 0;
    virtual void Apply(float eased) = 0;
    virtual void SetRelative(bool) {}
    virtual void MakeFrom() {}
};

class TweenManager;

class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    explicit TweenState(bool isSequence) : sequence(isSequence), ease(isSequence ? Ease::Linear : DEFAULT_EASE) {}

    // One frame of a top-level tween.
    void Tick(double dt);
    // Moves the playhead (delay included, clamped to the span), applying values and callbacks.
    // startAtTarget: a nested tween whose start time is reached exactly starts there.
    void MoveTo(double target, bool startAtTarget = false);
    void CompleteNow();
    void KillNow(bool complete);
    // Killed without callbacks (target gone, or killed); leaves the manager.
    void Die();
    void MarkKilledTree();
    float Eased(float t) const;

    bool Alive() const;
    double LoopDuration() const;
    double Span() const;
    bool Infinite() const { return loops < 0; }

    const bool sequence;
    // Settings.
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease;
    EaseFunction customEase;
    bool unscaled = false;
    bool autoKill = true;
    std::unique_ptr<Property> property;
    std::vector<std::shared_ptr<LifeToken>> links;
    uint64_t targetId = 0;
    std::string id;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onRewind, onKill;

    // Playback state.
    double position = 0;
    int completedLoops = 0;
    bool started = false;
    bool complete = false;
    bool playing = true;
    bool backwards = false;
    bool killed = false;
    bool ticked = false;
    TweenState* parent = nullptr;
    std::weak_ptr<TweenManager> manager;

    // Sequence.
    struct Child {
        std::shared_ptr<TweenState> state;
        double at;
    };
    std::vector<Child> children;  // sorted by start time, stable
    double explicitLength = 0;    // grows with intervals
    double lastInsertAt = 0;
    double lastLocal = 0;

private:
    void Forward(double from, double target);
    void Backward(double from, double target);
    double LocalIn(double r) const;
    void ApplyLocal(double local);
    void ApplyProgress(float t);
    void RestartChildren();
    bool EnsureStarted();
    // Calls a callback unless the tween died; false when the tween is dead afterwards.
    bool Fire(const TweenCallback& cb);
};

// Owns the running top-level tweens of one engine.
class TweenManager : public std::enable_shared_from_this<TweenManager> {
public:
    void Add(const std::shared_ptr<TweenState>& s);
    // The tween went into a sequence.
    void Detach(TweenState* s);
    void Remove(TweenState* s);
    void Update(double scaledDt, double unscaledDt);
    // Walks the top-level tweens safely (kills inside are deferred).
    template <class Fn>
    int ForEach(Fn&& fn);
    void Close();
    bool Closed() const { return closed; }
    size_t Count() const;

private:
    void Compact();

    std::vector<std::shared_ptr<TweenState>> tweens;
    std::vector<std::shared_ptr<TweenState>> pending;  // added during a walk
    int walkDepth = 0;
    bool closed = false;
};

template <class Fn>
int TweenManager::ForEach(Fn&& fn) {
    int n = 0;
    ++walkDepth;
    for (size_t i = 0; i < tweens.size(); ++i) {
        auto s = tweens[i];
        if (s->killed || s->parent) continue;
        if (fn(*s)) ++n;
    }
    --walkDepth;
    Compact();
    return n;
}

// The manager of the running engine, made on first use; null without an engine.
std::shared_ptr<TweenManager> CurrentManager();

}  // namespace engine::tween_detail
