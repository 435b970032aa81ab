/*
 * Pointer, key and text events are queued in a state owned by the running engine and turned into
 * per-frame input. The Queue functions first make sure that BeginFrame is hooked into the engine's
 * input phase, then append to the queue. BeginFrame replays the queue in order, setting the
 * lasting held states and the one-frame down and up flags that the getters read. Without an
 * engine, reads give blank values and queued events are lost.
 */
#include "engine/input/Input.h"

#include <array>

#include "engine/core/Engine.h"

namespace engine {
namespace {

enum class EvKind { Down, Move, Up, KeyDown, KeyUp, Text };
struct QueuedEvent {
    EvKind kind;
    Vec2 pos;
    KeyCode key = KeyCode::None;
    std::string text;
};

constexpr size_t KEY_COUNT = size_t(KeyCode::Count);

// held, keyHeld, position and acceleration last across frames; down, up, keyDown, keyUp and text
// are cleared at each BeginFrame.
struct InputState {
    std::vector<QueuedEvent> queue;
    bool held = false, down = false, up = false;
    Vec2 position, lastPosition, delta;
    std::array<bool, KEY_COUNT> keyHeld{}, keyDown{}, keyUp{};
    Vec3 acceleration{0, 0, -1};
    std::string text;
    bool hooked = false;
};

// Each engine has its own; without one, reads see a blank state.
InputState& S() {
    if (Engine::Exists()) return Engine::Current().Local<InputState>();
    static InputState none;
    // Wiped on each call, so a write made without an engine never shows up in a later read.
    none = InputState{};
    return none;
}

struct VibrationCount {
    int count = 0;
};

// Guards the array indexing: None and values from Count upwards are refused.
bool ValidKey(KeyCode k) { return size_t(k) < KEY_COUNT && k != KeyCode::None; }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vec2 Input::MousePosition() { return S().position; }
Vec2 Input::PointerDelta() { return S().delta; }
// In the frame of the lift held is already false, so up keeps the count at 1 and GetTouch can
// still report Ended.
int Input::TouchCount() { return (S().held || S().up) ? 1 : 0; }
Touch Input::GetTouch(int index) {
    Touch t;
    if (index != 0 || TouchCount() == 0) return t;
    t.position = S().position;
    t.deltaPosition = S().delta;
    // down is tested first, so a press and release within one frame reads as Began.
    if (S().down) t.phase = TouchPhase::Began;
    else if (S().up) t.phase = TouchPhase::Ended;
    else if (S().delta.x != 0 || S().delta.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && S().keyDown[size_t(k)]; }
void Input::UseKey(KeyCode k) {
    // keyHeld stays set, so GetKey still reads true and a repeated KeyDown event does not count as
    // a new press.
    if (ValidKey(k)) S().keyDown[size_t(k)] = false;
}
bool Input::GetKey(KeyCode k) { return ValidKey(k) && S().keyHeld[size_t(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && S().keyUp[size_t(k)]; }
Vec3 Input::Acceleration() { return S().acceleration; }
const std::string& Input::InputString() { return S().text; }

void Input::QueuePointerDown(Vec2 p) { EnsureHooked(); S().queue.push_back({EvKind::Down, p}); }
void Input::QueuePointerMove(Vec2 p) { EnsureHooked(); S().queue.push_back({EvKind::Move, p}); }
void Input::QueuePointerUp(Vec2 p) { EnsureHooked(); S().queue.push_back({EvKind::Up, p}); }
// Invalid keys are dropped here, which lets BeginFrame index the key arrays without a check.
void Input::QueueKeyDown(KeyCode k) { EnsureHooked(); if (ValidKey(k)) S().queue.push_back({EvKind::KeyDown, {}, k}); }
void Input::QueueKeyUp(KeyCode k) { EnsureHooked(); if (ValidKey(k)) S().queue.push_back({EvKind::KeyUp, {}, k}); }
void Input::QueueText(const std::string& utf8) { EnsureHooked(); S().queue.push_back({EvKind::Text, {}, KeyCode::None, utf8}); }
// Bypasses the queue: the new value is readable at once.
void Input::SetAcceleration(Vec3 g) { S().acceleration = g; }

void Input::BeginFrame() {
    InputState& s = S();
    s.down = s.up = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();
    s.lastPosition = s.position;
    auto events = std::move(s.queue);
    s.queue.clear();
    for (auto& e : events) {
        switch (e.kind) {
        case EvKind::Down:
            s.position = e.pos;
            // Only a change from released to held counts as a press; a second Down without an Up
            // just moves the pointer.
            if (!s.held) s.down = true;
            s.held = true;
            break;
        case EvKind::Move: s.position = e.pos; break;
        case EvKind::Up:
            s.position = e.pos;
            if (s.held) s.up = true;
            s.held = false;
            break;
        case EvKind::KeyDown:
            // Key repeats from the backend arrive while keyHeld is set and so raise no new
            // keyDown.
            if (!s.keyHeld[size_t(e.key)]) s.keyDown[size_t(e.key)] = true;
            s.keyHeld[size_t(e.key)] = true;
            break;
        case EvKind::KeyUp:
            if (s.keyHeld[size_t(e.key)]) s.keyUp[size_t(e.key)] = true;
            s.keyHeld[size_t(e.key)] = false;
            break;
        case EvKind::Text: s.text += e.text; break;
        }
    }
    // Moves within a frame merge: from (100, 200) via (110, 200) to (130, 190) the delta is (30,
    // -10).
    s.delta = s.position - s.lastPosition;
}

void Input::EnsureHooked() {
    if (S().hooked || !Engine::Exists()) return;
    S().hooked = true;
    Engine& e = Engine::Current();
    e.AddHook(FramePhase::Input, [] { Input::BeginFrame(); });
}

void Handheld::Vibrate() {
    if (Engine::Exists()) ++Engine::Current().Local<VibrationCount>().count;
}
int Handheld::VibrateCount() { return Engine::Exists() ? Engine::Current().Local<VibrationCount>().count : 0; }
void Handheld::ResetCount() {
    if (Engine::Exists()) Engine::Current().Local<VibrationCount>().count = 0;
}

void Input::Reset() {
    // Losing this mark would let EnsureHooked add a second hook, and the second BeginFrame of a
    // frame would clear the flags the first had just set.
    bool hooked = S().hooked;  // the hook itself stays with the engine
    S() = InputState{};
    S().hooked = hooked;
    Handheld::ResetCount();
}

}  // namespace engine
