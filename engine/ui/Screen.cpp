/*
 * Keeps the screen's pixel size for each engine and derives its ratio and the canvas size from it.
 * Without an engine, one static state shared by all callers is used.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
};
ScreenState& State() {
    static ScreenState none;
    return Engine::Exists() ? Engine::Current().Local<ScreenState>() : none;
}
}  // namespace

Vec2 Screen::Size() { return {float(State().width), float(State().height)}; }

void Screen::SetSize(int width, int height) {
    // Sizes of zero or less are ignored, which keeps the divisors in Ratio and CanvasSize above
    // zero.
    if (width <= 0 || height <= 0) return;
    State().width = width;
    State().height = height;
}

float Screen::Ratio() { return float(State().height) / float(State().width); }

float Screen::AspectFactor(float heightOverWidth) { return float((double(heightOverWidth) - 1.33) / 0.44); }
float Screen::AspectFactor() { return AspectFactor(Ratio()); }

Vec2 Screen::CanvasSize() {
    const auto& s = State();
    // Compared in integers, so 9:16 screens give exactly the reference area.
    const long long tall = (long long)s.height * (long long)REFERENCE_WIDTH, ref = (long long)s.width * (long long)REFERENCE_HEIGHT;
    if (tall == ref) return {REFERENCE_WIDTH, REFERENCE_HEIGHT};
    // A 720 x 1600 screen keeps the width of 1080 and gets a height of 1080 * 1600 / 720 = 2400.
    if (tall > ref) return {REFERENCE_WIDTH, REFERENCE_WIDTH * float(s.height) / float(s.width)};
    return {REFERENCE_HEIGHT * float(s.width) / float(s.height), REFERENCE_HEIGHT};
}

}  // namespace engine
