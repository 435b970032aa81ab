#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Keys the game reads. Escape is the phone's back key.
enum class KeyCode { None, Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, F, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Per-frame input state. Positions are in screen units: the 1080 x 1920 reference canvas,
// origin at the lower left, y up. A backend (SDL in the app, an injector in tests) queues
// events; they take effect at the start of the next frame's input phase.
class Input {
public:
    // Primary pointer (finger or mouse button 0).
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 MousePosition();  // kept after release
    static Vec2 PointerDelta();    // movement since last frame
    static int TouchCount();       // 1 while the finger is down, and in the frame it lifts
    static Touch GetTouch(int index);

    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // Takes this frame's press of a key: GetKeyDown reads false for it for the rest of the
    // frame (a layer above everything that handled the key keeps it from the rest).
    static void UseKey(KeyCode k);

    // Device acceleration in g (x right, y up, z out of the screen); at rest (0, 0, -1).
    static Vec3 Acceleration();
    // Text typed this frame (UTF-8).
    static const std::string& InputString();

    // --- backend side ---
    static void QueuePointerDown(Vec2 screen);
    static void QueuePointerMove(Vec2 screen);
    static void QueuePointerUp(Vec2 screen);
    static void QueueKeyDown(KeyCode k);
    static void QueueKeyUp(KeyCode k);
    static void QueueText(const std::string& utf8);
    static void SetAcceleration(Vec3 g);

    // Applies the queued events; the input hook calls it once per frame.
    static void BeginFrame();
    // Makes sure the running engine calls BeginFrame each frame (idempotent per engine).
    static void EnsureHooked();
    // Clears all state and queues (engine shutdown, tests).
    static void Reset();
};

// Vibration; recorded so tests can see it. A desktop has no motor, so nothing else happens.
class Handheld {
public:
    static void Vibrate();
    static int VibrateCount();
    static void ResetCount();
};

}  // namespace engine
