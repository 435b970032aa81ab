#pragma once
#include <memory>
#include <utility>

#include "engine/core/Connection.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"

// The frame loop's public face: its phases, hook handles and the engine's options.
namespace engine {

// Points in the frame where engine systems (input, physics, tweens, renderer) hook in.
enum class FramePhase { Input, FixedStep, PreUpdate, PostUpdate, PostLateUpdate, Render, EndOfFrame };

// What AddHook hands back: the id for RemoveHook, or a connection that removes the hook
// (safe after the engine is gone).
class HookHandle {
public:
    HookHandle(int hookId, Connection link) : id(hookId), connection(std::move(link)) {}
    operator int() const { return id; }
    operator Connection() const { return connection; }
    int Id() const { return id; }
    const Connection& Link() const { return connection; }

private:
    int id;
    Connection connection;
};

struct EngineOptions {
    std::shared_ptr<IClock> clock;                 // default: steady real clock
    std::shared_ptr<IPreferenceStore> preferences;  // default: in-memory
    bool headless = true;
    // Frames a scene load needs to reach 0.9 (at least 1).
    int loadFrames = 2;
};

}  // namespace engine
