/*
 * Runs a state machine on a clock: each Update tries the transitions, advances the current state's
 * time, raises the events passed on the way, poses the object and handles the state's end. All
 * state changes go through Enter, which resets the clock and poses at once. Event handlers may
 * switch state or destroy the component in the middle of Update, so it checks for both after each
 * event.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Engine.h"

namespace engine {

void Animator::AddState(AnimatorState s) {
    states.push_back(std::move(s));
    // The default state starts right away if the component is already active; otherwise OnEnable
    // enters it.
    if (states.size() == 1 && current.empty() && IsActiveAndEnabled()) Enter(states[0].name, 0);
}

bool Animator::IsTriggerSet(const std::string& n) const { return triggers.count(n) > 0; }
bool Animator::GetBool(const std::string& n) const {
    auto it = bools.find(n);
    return it != bools.end() && it->second;
}
float Animator::GetFloat(const std::string& n) const {
    auto it = floats.find(n);
    return it == floats.end() ? 0.f : it->second;
}
int Animator::GetInteger(const std::string& n) const {
    auto it = ints.find(n);
    return it == ints.end() ? 0 : it->second;
}

const AnimatorState* Animator::Find(const std::string& n) const {
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = Find(state);
    if (!s) return;
    // Turns the fraction into seconds: 0.5 of a 2 second state starts at 1. Unknown names leave
    // the current state running.
    Enter(state, normalizedTime * s->duration);
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = Find(current);
    // An unknown or zero-length state reports 1, as if at its end.
    return s && s->duration > 0 ? time / s->duration : 1.f;
}

// Does not check the name. With an unknown one Update advances nothing, but a transition can still
// lead out.
void Animator::Enter(const std::string& s, float t) {
    current = s;
    time = t;
    finished = false;
    fresh = true;
    if (const AnimatorState* st = Find(s); st && st->pose) st->pose(gameObject(), st->duration > 0 ? Clamp01(t / st->duration) : 1.f);
}

void Animator::OnEnable() {
    if (!states.empty()) Enter(states[0].name, 0);
}

void Animator::Raise(const std::string& ev) {
    animationEvent.Invoke(ev);
    // Receivers are gathered as Refs before any is called, because a handler may destroy or
    // disable others; each is checked again right before its call.
    std::vector<Ref<Component>> receivers;
    for (auto* r : gameObject()->GetComponents<IAnimationEventReceiver>())
        if (auto* c = dynamic_cast<Component*>(r)) receivers.emplace_back(c);
    for (auto& ref : receivers)
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(ref.Get()); r && ref->IsActiveAndEnabled()) r->OnAnimationEvent(ev);
}

// Takes the first transition, in the order added, whose conditions all hold, and at most one per
// call. A trigger is used up only when its transition is taken; until then it stays set.
bool Animator::TryTransitions() {
    for (auto& t : transitions) {
        if (!t.from.empty() && t.from != current) continue;
        // Without this an any-state transition on a bool would restart its own target every frame.
        if (t.to == current && t.from.empty()) continue;
        if (t.atEnd && !finished) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
        if (!t.trigger.empty()) triggers.erase(t.trigger);
        Enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::Update() {
    if (states.empty()) return;
    if (current.empty()) Enter(states[0].name, 0);
    TryTransitions();
    const AnimatorState* s = Find(current);
    if (!s) return;
    // A copy, since a handler can change current while the events are being raised.
    std::string state = current;
    float dt = (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    float before = time, after = time + dt;
    // A non-looping state stops at its end.
    if (!s->loop && after > s->duration) after = s->duration;
    Ref<Component> self(this);
    auto fire = [&](float from, float to) {
        for (auto& [at, name] : s->events)
            if (at > from && at <= to) {
                Raise(name);
                // self comes first: if the component is gone, current must not be read.
                if (!self || current != state) return false;  // a handler moved us on
            }
        return true;
    };
    // A wrap is raised in two parts. With duration 1, 0.9 plus 0.2 covers 0.9 to 1, then 0 to 0.1;
    // the start just below 0 includes events at 0.
    if (s->loop && s->duration > 0 && after >= s->duration) {
        // Returns without storing the time, which would overwrite the clock of the state the
        // handler entered.
        if (!fire(fresh ? -1e-6f : before, s->duration)) return;
        after = std::fmod(after, s->duration);
        if (!fire(-1e-6f, after)) return;
    } else if (!fire(fresh ? -1e-6f : before, after)) return;
    time = after;
    fresh = false;
    if (s->pose) s->pose(gameObject(), s->duration > 0 ? Clamp01(time / s->duration) : 1.f);
    if (!s->loop && time >= s->duration && !finished) {
        finished = true;
        // `next` wins over transitions; without it, those waiting for the end are tried in this
        // same frame.
        if (!s->next.empty()) Enter(s->next, 0);
        else TryTransitions();
    }
}

}  // namespace engine
