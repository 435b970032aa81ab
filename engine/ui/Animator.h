#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace engine {

class GameObject;

// A state of a small state machine that stands in for authored animation clips.
struct AnimatorState {
    std::string name;
    float duration = 1;  // seconds at speed 1
    bool loop = false;
    std::string next;  // entered when a non-looping state ends ("" = stay at its end)
    // Named events raised when the state's time passes them (seconds from the start).
    std::vector<std::pair<float, std::string>> events;
    // Optional pose: called every frame with the normalized time (0..1).
    std::function<void(GameObject*, float)> pose;
};

// A move to another state: by a trigger, a bool or at the end of the state.
struct AnimatorTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::string trigger;  // consumed when taken
    std::string boolName;
    bool boolValue = true;
    bool atEnd = false;  // only once `from` has finished
};

// Components on the animator's object implement this to hear animation events ("Finish").
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

class Animator : public Component {
public:
    float speed = 1;
    bool unscaledTime = false;
    Event<const std::string&> animationEvent;

    // The first state added is the default.
    void AddState(AnimatorState s);
    void AddTransition(AnimatorTransition t) { transitions.push_back(std::move(t)); }

    void SetTrigger(const std::string& name) { triggers[name] = true; }
    void ResetTrigger(const std::string& name) { triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool v) { bools[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints[name] = v; }
    int GetInteger(const std::string& name) const;

    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& CurrentStateName() const { return current; }
    bool IsInState(const std::string& s) const { return current == s; }
    float NormalizedTime() const;
    bool StateFinished() const { return finished; }

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* Find(const std::string& n) const;
    void Raise(const std::string& ev);
    bool TryTransitions();
    void Enter(const std::string& s, float t);

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, bool> triggers, bools;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::string current;
    float time = 0;
    bool finished = false;
    bool fresh = true;  // events at time 0 are still due
};

}  // namespace engine
