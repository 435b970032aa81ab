/*
 * Advances tweens and sequences along a timeline, turns time into property values, and fires
 * callbacks on the way. Each frame the manager's Update ticks its top-level tweens; Tick picks a
 * new position, MoveTo sends it to Forward or Backward, and these reach the property or the child
 * tweens through ApplyLocal. A callback may kill its own tween, so a step that can run one is
 * followed by a check of killed or of Fire's result before more state is touched. The Tween and
 * Sequence handles hold weak references and do nothing once their state is killed. A sequence must
 * be built before its first tick, because Insert refuses changes after that.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace tween_detail {

// ---------------------------------------------------------------- TweenState

bool TweenState::Alive() const {
    // One dead link is enough to end the tween. With no links at all it counts as alive.
    for (auto& l : links)
        if (!l->alive) return false;
    return true;
}

// Length of one run without the delay. A sequence lasts until its latest child ends or until
// explicitLength, whichever is later: children of 1 s at 0 and 2 s at 0.5 give 2.5. It is worked
// out on each call, so a changed child setting shows at once.
double TweenState::LoopDuration() const {
    if (!sequence) return std::max(0.f, duration);
    double len = explicitLength;
    for (auto& c : children) len = std::max(len, c.at + c.state->Span());
    return len;
}

// Delay plus all loops: delay 0.5, duration 2 and 3 loops give 6.5. The zero-length test comes
// before the infinite one, so a tween without length ends at its delay even when it loops forever.
double TweenState::Span() const {
    double loop = LoopDuration();
    if (loop <= 0) return delay;
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return delay + loop * std::max(loops, 1);
}

// A custom function takes precedence over the enum ease.
float TweenState::Eased(float t) const { return customEase ? customEase(t) : EvaluateEase(ease, t); }

// Ends the tween without calling onKill; only KillNow calls that. The flag is set first, so a
// second call returns at once. A nested tween is not in the manager's lists, so only a top-level
// one is removed there.
void TweenState::Die() {
    if (killed) return;
    killed = true;
    playing = false;
    MarkKilledTree();
    if (!parent)
        if (auto m = manager.lock()) m->Remove(this);
}

// Children hold their own flags, and handles to them test only those, so the whole subtree has to
// be marked.
void TweenState::MarkKilledTree() {
    for (auto& c : children) {
        c.state->killed = true;
        c.state->playing = false;
        c.state->MarkKilledTree();
    }
}

// Runs one callback and reports whether the tween is still usable; on false the caller must stop.
// Links are tested before the call, so nothing is called for a destroyed object, and again after
// it, because the callback may have destroyed one.
bool TweenState::Fire(const TweenCallback& cb) {
    if (killed) return false;
    if (!Alive()) {
        Die();
        return false;
    }
    if (cb) {
        // The callback may kill the tween and so drop the manager's reference; this one keeps the
        // state valid until the function returns.
        auto keep = shared_from_this();
        TweenCallback call = cb;  // the callback may replace itself
        call();
    }
    if (!killed && !Alive()) Die();
    return !killed;
}

// The start value is captured here, once the delay is over, and not when the tween is created. The
// flag is set before Capture and onStart so that a callback moving the tween cannot start it
// twice. Rewinding leaves it set, so a replay neither captures again nor repeats onStart.
bool TweenState::EnsureStarted() {
    if (started) return true;
    started = true;
    lastLocal = 0;
    if (property) property->Capture();
    return Fire(onStart);
}

void TweenState::Tick(double dt) {
    if (killed || !playing) return;
    if (!Alive()) {
        Die();
        return;
    }
    auto keep = shared_from_this();
    // From here on a sequence refuses new children, even while it is still waiting in its delay.
    ticked = true;
    if (backwards) {
        double t = position - dt;
        if (t <= delay) t = 0;  // the delay is not waited again backwards
        MoveTo(t);
        if (!killed && position <= 0) playing = false;
    } else {
        MoveTo(position + dt);
        // MoveTo has already fired onComplete, so the automatic kill must not complete the tween
        // again.
        if (!killed && complete) {
            playing = false;
            if (autoKill) KillNow(false);
        }
    }
}

// Takes an absolute time, delay included, and clamps it to the span. Staying at the same position
// normally does nothing, with two exceptions: a tween already at its end but not yet complete,
// such as a zero-length one at 0, must still complete, and with startAtTarget an unstarted tween
// whose delay is over must apply its start value.
void TweenState::MoveTo(double target, bool startAtTarget) {
    if (killed) return;
    if (!Alive()) {
        Die();
        return;
    }
    double span = Span();
    target = std::clamp(target, 0.0, span);
    double from = position;
    bool reachesEnd = !Infinite() && target >= span;
    bool startsHere = startAtTarget && !started && target >= delay;
    if (target > from || (target == from && ((reachesEnd && !complete) || startsHere))) Forward(from, target);
    else if (target < from) Backward(from, target);
}

// Maps time since the delay to a time within one loop. With loop 2, 3 loops and Yoyo, r = 3 gives
// k = 1 and local 1, mirrored to 1; r = 6 gives k = 3, which is pulled back to 2, so local is 2.
// Without that step the final moment would read as the start of a fourth loop.
double TweenState::LocalIn(double r) const {
    double loop = LoopDuration();
    if (loop <= 0) return 0;
    double k = std::floor(r / loop);
    if (!Infinite() && k >= loops) k = std::max(loops, 1) - 1;
    double local = r - k * loop;
    if (loopType == LoopType::Yoyo && std::fmod(k, 2.0) == 1.0) local = loop - local;
    return std::clamp(local, 0.0, loop);
}

void TweenState::Forward(double from, double target) {
    bool reachesEnd = !Infinite() && target >= Span();
    // Also clears the mark on an infinite tween that was completed by CompleteNow and then moves
    // on.
    if (!reachesEnd) complete = false;
    if (target < delay) {
        position = target;
        return;
    }
    if (!EnsureStarted()) return;
    double loop = LoopDuration();
    // Without length there is no progress to divide, so the tween goes straight to its end value
    // and fires update, step and complete in that order.
    if (loop <= 0) {
        if (sequence) ApplyLocal(0);
        else ApplyProgress(1);
        if (killed) return;
        position = target;
        completedLoops = std::max(loops, 1);
        complete = true;
        if (Fire(onUpdate) && Fire(onStepComplete)) Fire(onComplete);
        return;
    }
    // A start inside the delay counts as 0. With loop 1, moving from 0.5 to 2.5 gives k0 = 0 and
    // k1 = 2, so the ends of loops 1 and 2 are visited. After a huge step only the last 1001 ends
    // are.
    double r0 = std::max(from - delay, 0.0), r1 = target - delay;
    auto k0 = static_cast<long long>(std::floor(r0 / loop));
    auto k1 = static_cast<long long>(std::floor(r1 / loop));
    // Every loop end crossed is applied exactly, so loop callbacks see the end value.
    for (long long b = std::max(k0 + 1, k1 - 1000); b <= k1; ++b) {
        if (!Infinite() && b >= loops) break;  // the last end is handled below
        // Loop end b closes the zero-based loop b - 1; under Yoyo the odd ones run backwards and
        // so end at 0.
        bool reversed = loopType == LoopType::Yoyo && (b - 1) % 2 == 1;
        ApplyLocal(reversed ? 0 : loop);
        if (killed) return;
        // Count and position are stored before the callback, so it reads the state of this loop
        // end and not of the final target.
        completedLoops = static_cast<int>(std::min<long long>(b, std::numeric_limits<int>::max()));
        position = delay + double(b) * loop;
        if (!Fire(onStepComplete)) return;
        // Children must return to their start before the next run can play them again. Under Yoyo
        // the reversed loop takes them back by itself.
        if (sequence && loopType == LoopType::Restart) RestartChildren();
        if (killed) return;
    }
    ApplyLocal(LocalIn(r1));
    if (killed) return;
    position = target;
    if (reachesEnd) completedLoops = std::max(loops, 1);
    if (!Fire(onUpdate)) return;
    // The mark is set after onUpdate but before the last two callbacks, so those already see
    // IsComplete as true.
    if (reachesEnd) {
        complete = true;
        if (Fire(onStepComplete)) Fire(onComplete);
    }
}

// Moves towards the start. Loop ends crossed this way fire no onStepComplete; only onUpdate and,
// on reaching 0, onRewind are called.
void TweenState::Backward(double from, double target) {
    complete = false;
    // Still within the delay, so no value has been applied that would need undoing.
    if (!started) {
        position = target;
        return;
    }
    double loop = LoopDuration();
    double r1 = std::max(target - delay, 0.0);
    if (loop <= 0) {
        if (sequence) ApplyLocal(0);
        else ApplyProgress(0);
    } else {
        ApplyLocal(LocalIn(r1));
    }
    if (killed) return;
    position = target;
    // The cap keeps the conversion within the range of int.
    completedLoops = loop > 0 ? static_cast<int>(std::min(std::floor(r1 / loop), 1e9)) : 0;
    if (!Fire(onUpdate)) return;
    if (target <= 0 && from > 0) Fire(onRewind);
}

void TweenState::ApplyProgress(float t) {
    // A callback of another tween may have destroyed the target since the last check, so links are
    // tested right before the property is written.
    if (!Alive()) {
        Die();
        return;
    }
    if (property) property->Apply(Eased(t));
}

void TweenState::ApplyLocal(double local) {
    double loop = LoopDuration();
    if (!sequence) {
        ApplyProgress(loop > 0 ? float(local / loop) : 1.f);
        return;
    }
    if (!Alive()) {
        Die();
        return;
    }
    double m = local;
    // An ease on a sequence bends its time, not the children's values. An overshooting ease can
    // push m below 0 or past the loop; the children's own limits absorb that below.
    if (loop > 0 && (customEase || ease != Ease::Linear)) m = double(Eased(float(local / loop))) * loop;
    // Direction comes from the last mapped time and not from the backwards flag, so a Yoyo return
    // or an overshooting ease also visits the children in the right order.
    bool forward = m >= lastLocal;
    lastLocal = m;
    auto keep = shared_from_this();
    size_t n = children.size();
    // Forward in start order, backwards in reverse, so the earliest tween of a property
    // decides its value at the start.
    for (size_t j = 0; j < n && !killed; ++j) {
        const Child& c = children[forward ? j : n - 1 - j];
        auto child = c.state;
        if (child->killed) continue;
        double p = m - c.at;
        // The time lies before this child. One without a span, such as an inserted callback, is
        // only re-armed so that it fires at the next forward pass; a longer one goes back to its
        // start value if it ever started.
        if (p < 0) {
            if (child->Span() <= 0) child->complete = false;
            else if (child->started) child->MoveTo(0);
        } else {
            // Passing true lets a child apply its start value at the exact moment it begins, where
            // its position does not change yet.
            child->MoveTo(std::min(p, child->Span()), true);
        }
    }
}

// Winds children back in reverse start order, so the earliest tween of a shared property writes
// last. With lastLocal at 0 the next ApplyLocal counts as forward. Children with a span go through
// MoveTo and may fire onUpdate and onRewind.
void TweenState::RestartChildren() {
    lastLocal = 0;
    auto keep = shared_from_this();
    for (size_t j = children.size(); j-- > 0 && !killed;) {
        auto child = children[j].state;
        if (child->killed) continue;
        if (child->Span() <= 0) {
            child->complete = false;
            child->position = 0;
        } else if (child->started) {
            child->MoveTo(0);
        }
    }
}

void TweenState::CompleteNow() {
    if (killed || complete) return;
    auto keep = shared_from_this();
    if (!Infinite()) {
        MoveTo(Span());
        return;
    }
    // An infinite tween has no end to move to, so it finishes its current loop. With loop 1 and r
    // = 1.5, k is 1: under Yoyo that loop runs backwards and the value applied is the one at 0.
    if (!EnsureStarted()) return;
    double loop = LoopDuration();
    double r = std::max(position - delay, 0.0);
    auto k = loop > 0 ? static_cast<long long>(std::floor(r / loop)) : 0;
    ApplyLocal(loopType == LoopType::Yoyo && k % 2 == 1 ? 0 : loop);
    if (killed) return;
    complete = true;
    if (Fire(onUpdate)) Fire(onComplete);
}

void TweenState::KillNow(bool completeFirst) {
    if (killed) return;
    auto keep = shared_from_this();
    if (completeFirst) {
        CompleteNow();
        if (killed) return;
    }
    // Read before Die so that onKill is skipped when a linked object is gone. By the time onKill
    // runs the tween is marked killed, so handle calls made inside it do nothing.
    bool alive = Alive();
    Die();
    if (alive && onKill) {
        TweenCallback call = onKill;
        call();
    }
}

// ---------------------------------------------------------------- TweenManager

void TweenManager::Add(const std::shared_ptr<TweenState>& s) {
    if (closed || !s) return;
    // Tweens created by a callback during Update wait in pending, so the list being walked does
    // not grow; they get their first tick in the next Update.
    s->manager = weak_from_this();
    (walkDepth > 0 ? pending : tweens).push_back(s);
}

void TweenManager::Detach(TweenState* s) { Remove(s); }

void TweenManager::Remove(TweenState* s) {
    if (walkDepth > 0) return;  // Compact drops it after the walk
    std::vector<std::shared_ptr<TweenState>> gone;  // released after the lists are consistent
    for (auto* list : {&tweens, &pending}) {
        auto it = std::find_if(list->begin(), list->end(), [s](const auto& p) { return p.get() == s; });
        if (it != list->end()) {
            gone.push_back(std::move(*it));
            list->erase(it);
        }
    }
}

void TweenManager::Compact() {
    if (walkDepth > 0) return;
    std::vector<std::shared_ptr<TweenState>> gone;
    // A tween with a parent is dropped too: it was nested during the walk, when Remove could not
    // take it out, and its sequence owns it now.
    auto drop = [](const std::shared_ptr<TweenState>& p) { return p->killed || p->parent; };
    for (auto& p : tweens)
        if (drop(p)) gone.push_back(p);
    std::erase_if(tweens, drop);
    for (auto& p : pending)
        if (!drop(p)) tweens.push_back(p);
    pending.clear();
}

void TweenManager::Update(double scaledDt, double unscaledDt) {
    if (closed) return;
    // A depth and not a flag, so an Update called from within a callback leaves the cleanup to the
    // outermost one.
    ++walkDepth;
    for (size_t i = 0; i < tweens.size(); ++i) {
        // The copy keeps the state alive while its callbacks run, even if they empty the list.
        auto s = tweens[i];
        if (s->killed || s->parent) continue;
        s->Tick(s->unscaled ? unscaledDt : scaledDt);
    }
    --walkDepth;
    Compact();
}

// Ends everything without callbacks, onKill included. The lists are moved out first, so releasing
// the tweens cannot disturb lists in use; later Add and Update calls are ignored.
void TweenManager::Close() {
    closed = true;
    auto running = std::move(tweens);
    auto added = std::move(pending);
    tweens.clear();
    pending.clear();
    for (auto* list : {&running, &added})
        for (auto& s : *list) {
            s->killed = true;
            s->MarkKilledTree();
        }
}

// A sequence counts as one, whatever it holds.
size_t TweenManager::Count() const {
    size_t n = 0;
    for (auto* list : {&tweens, &pending})
        for (auto& s : *list)
            if (!s->killed && !s->parent) ++n;
    return n;
}

namespace {
std::weak_ptr<TweenManager> g_manager;
}

std::shared_ptr<TweenManager> CurrentManager() {
    if (auto m = g_manager.lock()) return m;
    if (!Engine::Exists()) return nullptr;
    // The frame hook owns the manager, so it goes with its engine and a new engine gets a
    // fresh one; the shutdown handler releases the tweens before the objects go.
    auto m = std::make_shared<TweenManager>();
    Engine& e = Engine::Current();
    e.AddHook(FramePhase::PostUpdate, [m] { m->Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    std::weak_ptr<TweenManager> weak = m;
    e.ShuttingDown().Add([weak] {
        if (auto mm = weak.lock()) mm->Close();
    });
    g_manager = m;
    return m;
}

}  // namespace tween_detail

// ---------------------------------------------------------------- Tween handle

using tween_detail::TweenState;

namespace {
// Settings apply to any live tween, nested ones included.
template <class F>
void Setting(const std::weak_ptr<TweenState>& w, F&& f) {
    if (auto s = w.lock(); s && !s->killed) f(*s);
}
// Playback belongs to top-level tweens; a sequence drives its children.
template <class F>
void Control(const std::weak_ptr<TweenState>& w, F&& f) {
    if (auto s = w.lock(); s && !s->killed && !s->parent) f(*s);
}
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    Setting(state, [&](TweenState& s) { s.delay = std::max(0.f, seconds); });
    return *this;
}
Tween& Tween::SetEase(Ease e) {
    Setting(state, [&](TweenState& s) {
        s.ease = e;
        // Eased prefers the custom function, so an old one would hide the new ease.
        s.customEase = nullptr;
    });
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The curve is captured by value, so the caller's object need not outlive the tween.
    Setting(state, [&](TweenState& s) { s.customEase = [curve](float t) { return curve.Evaluate(t); }; });
    return *this;
}
Tween& Tween::SetEase(EaseFunction fn) {
    Setting(state, [&](TweenState& s) { s.customEase = std::move(fn); });
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    Setting(state, [&](TweenState& s) {
        // An infinite child would make its sequence's length infinite, so inside a sequence a
        // negative count becomes 1. Zero also becomes 1.
        s.loops = loops < 0 ? (s.parent ? 1 : -1) : std::max(loops, 1);
        s.loopType = type;
    });
    return *this;
}
Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    Setting(state, [&](TweenState& s) { s.unscaled = independentOfTimeScale; });
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    Setting(state, [&](TweenState& s) { s.autoKill = autoKill; });
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    Setting(state, [&](TweenState& s) {
        // Ignored after the start, because the property has captured its values by then.
        if (s.property && !s.started) s.property->SetRelative(relative);
    });
    return *this;
}
Tween& Tween::From() {
    Setting(state, [&](TweenState& s) {
        if (s.property && !s.started && s.Alive()) s.property->MakeFrom();
    });
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    Setting(state, [&](TweenState& s) {
        if (!target) return;
        s.targetId = target->GetInstanceID();
        // Links add up: a second target replaces the id, but the death of the first one still ends
        // the tween.
        s.links.push_back(target->Life());
    });
    return *this;
}
Tween& Tween::SetLink(Object* object) {
    Setting(state, [&](TweenState& s) {
        if (object) s.links.push_back(object->Life());
    });
    return *this;
}
Tween& Tween::SetCallback(TweenCallback tween_detail::TweenState::*slot, TweenCallback cb) {
    Setting(state, [&](TweenState& s) { s.*slot = std::move(cb); });
    return *this;
}
Tween& Tween::SetId(std::string id) {
    Setting(state, [&](TweenState& s) { s.id = std::move(id); });
    return *this;
}
Tween& Tween::OnStart(TweenCallback cb) { return SetCallback(&TweenState::onStart, std::move(cb)); }
Tween& Tween::OnUpdate(TweenCallback cb) { return SetCallback(&TweenState::onUpdate, std::move(cb)); }
Tween& Tween::OnStepComplete(TweenCallback cb) { return SetCallback(&TweenState::onStepComplete, std::move(cb)); }
Tween& Tween::OnComplete(TweenCallback cb) { return SetCallback(&TweenState::onComplete, std::move(cb)); }
Tween& Tween::OnRewind(TweenCallback cb) { return SetCallback(&TweenState::onRewind, std::move(cb)); }
Tween& Tween::OnKill(TweenCallback cb) { return SetCallback(&TweenState::onKill, std::move(cb)); }

void Tween::Play() {
    Control(state, [](TweenState& s) { s.playing = true; });
}
void Tween::Pause() {
    Control(state, [](TweenState& s) { s.playing = false; });
}
void Tween::PlayForward() {
    Control(state, [](TweenState& s) {
        s.backwards = false;
        s.playing = true;
    });
}
void Tween::PlayBackwards() {
    Control(state, [](TweenState& s) {
        s.backwards = true;
        s.playing = true;
    });
}
void Tween::Rewind() {
    Control(state, [](TweenState& s) {
        // Paused before the move, so an onRewind callback that calls Play has the last word.
        s.playing = false;
        s.MoveTo(0);
    });
}
void Tween::Restart() {
    Control(state, [](TweenState& s) {
        s.MoveTo(0);
        if (s.killed) return;
        s.backwards = false;
        s.playing = true;
    });
}
void Tween::Complete() {
    Control(state, [](TweenState& s) {
        s.CompleteNow();
        if (s.killed) return;
        s.playing = false;
        if (s.autoKill) s.KillNow(false);
    });
}
void Tween::Kill(bool complete) {
    Control(state, [complete](TweenState& s) { s.KillNow(complete); });
}
// Reaching the end this way fires onComplete but does not kill at once. With andPlay, the next
// Tick finds the tween complete and applies auto-kill then.
void Tween::Goto(float seconds, bool andPlay) {
    Control(state, [&](TweenState& s) {
        s.MoveTo(std::max(0.f, seconds));
        if (!s.killed) s.playing = andPlay;
    });
}

bool Tween::IsActive() const {
    auto s = state.lock();
    return s && !s->killed;
}
bool Tween::IsPlaying() const {
    auto s = state.lock();
    return s && !s->killed && s->playing && !s->complete;
}
bool Tween::IsComplete() const {
    auto s = state.lock();
    return s && !s->killed && s->complete;
}
bool Tween::IsBackwards() const {
    auto s = state.lock();
    return s && !s->killed && s->backwards;
}
float Tween::Elapsed() const {
    auto s = state.lock();
    return s && !s->killed ? float(s->position) : 0.f;
}
float Tween::Duration(bool includeLoops) const {
    auto s = state.lock();
    if (!s || s->killed) return 0;
    if (!includeLoops) return float(s->LoopDuration());
    double span = s->Span();
    return std::isinf(span) ? std::numeric_limits<float>::max() : float(span);
}
int Tween::CompletedLoops() const {
    auto s = state.lock();
    return s && !s->killed ? s->completedLoops : 0;
}

// ---------------------------------------------------------------- Sequence

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
    auto s = state.lock();
    auto c = t.Lock();
    if (!s || s->killed || !s->sequence || !c || c->killed || c == s) return *this;
    if (s->ticked || s->started || s->parent) {
        Log::Warning("Tween: a sequence cannot change after it started or was nested");
        return *this;
    }
    if (c->parent) {
        Log::Warning("Tween: a tween can be in one sequence only");
        return *this;
    }
    double at = std::max(0.f, atSeconds);
    if (c->loops < 0) c->loops = 1;
    c->parent = s.get();
    // From here the sequence drives the child, so the manager must not tick it as well. The local
    // pointer c keeps it alive until it is stored below.
    if (auto m = c->manager.lock()) m->Detach(c.get());
    // Children stay sorted by start time, and equal times keep their insertion order: adding at 1
    // to items at 0, 1 and 1 puts the new one last.
    auto pos = std::upper_bound(s->children.begin(), s->children.end(), at,
                                [](double v, const TweenState::Child& x) { return v < x.at; });
    s->children.insert(pos, {c, at});
    s->lastInsertAt = at;
    return *this;
}

// The end is that of the longest item, not of the last one: after a 1 s tween joined by a 2 s one,
// the next starts at 2.
Sequence& Sequence::Append(const Tween& t) {
    auto s = state.lock();
    return s ? Insert(float(s->LoopDuration()), t) : *this;
}

Sequence& Sequence::Join(const Tween& t) {
    auto s = state.lock();
    return s ? Insert(float(s->lastInsertAt), t) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto s = state.lock();
    if (!s || s->killed || s->ticked || s->started || s->parent) return *this;
    // Kept as a minimum length, so trailing silence counts and the next Append starts after it: 1
    // s of tweens plus 0.5 gives 1.5. The start time used by Join is unchanged.
    s->explicitLength = s->LoopDuration() + std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback cb) {
    // The callback travels as the onComplete of a tween of its own. The handle passed to Insert is
    // weak, so this pointer must live until the sequence has taken the state; if Insert refuses,
    // the state is released here.
    auto call = std::make_shared<TweenState>(false);
    call->onComplete = std::move(cb);
    return Insert(atSeconds, Tween(call));
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
    auto s = state.lock();
    return s ? InsertCallback(float(s->LoopDuration()), std::move(cb)) : *this;
}

}  // namespace engine
