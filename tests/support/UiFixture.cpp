/*
 * Turns test gestures into queued engine input and steps frames so that the input takes effect.
 * Taps and drags are built from PressAt and ReleaseAt, and both of these step once, so a gesture
 * has been processed by the time its call returns. Screenshots go through one renderer, made on
 * demand and kept until it is reset or the test ends.
 */
#include "tests/support/UiFixture.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

using engine::Input;
using engine::Vec2;

// Defined here and not in the header, where Renderer is only declared: destroying the unique_ptr
// needs the complete type.
UiTest::UiTest() = default;
UiTest::~UiTest() = default;

void UiTest::SetUp() {
    EngineTest::SetUp();
    engine::EventSystem::Ensure();
}

void UiTest::TearDown() {
    // The renderer goes first, while the engine it draws from is still up.
    renderer.reset();
    EngineTest::TearDown();
}

Vec2 UiTest::CentreOf(engine::GameObject* go) {
    if (!go) return {};
    if (auto* rt = engine::RectTransform::Of(go)) return rt->WorldCenter();
    // A world object's place on screen depends on the main camera; with none, its raw x and y are
    // used.
    if (auto* cam = engine::Camera::Main()) return cam->WorldToScreenPoint(go->Position()).xy();
    return go->Position().xy();
}

void UiTest::Tap(engine::GameObject* go) { TapAt(CentreOf(go)); }

void UiTest::TapAt(Vec2 p) {
    PressAt(p);
    ReleaseAt(p);
}

void UiTest::PressAt(Vec2 p) {
    // The move is queued ahead of the press so that the press lands with the pointer already at p.
    Input::QueuePointerMove(p);
    Input::QueuePointerDown(p);
    Step();
}

void UiTest::ReleaseAt(Vec2 p) {
    Input::QueuePointerUp(p);
    Step();
}

void UiTest::Drag(Vec2 from, Vec2 to, int steps) {
    PressAt(from);
    // Keeps the division below from being by zero; zero or negative steps become one jump.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps from x = 0 to x = 100 the pointer visits 25, 50, 75 and 100. Press and
        // release add a frame each, six in all.
        Input::QueuePointerMove(Vec2::Lerp(from, to, float(i) / float(steps)));
        Step();
    }
    ReleaseAt(to);
}

void UiTest::TypeText(const std::string& utf8) {
    Input::QueueText(utf8);
    Step();
}

void UiTest::PressKey(engine::KeyCode k) {
    Input::QueueKeyDown(k);
    Step();
    Input::QueueKeyUp(k);
    Step();
}

bool UiTest::Screenshot(const std::string& path) {
    if (!renderer) {
        // Half the screen's size: 540 x 960 at the default shape.
        engine::RendererOptions o;
        // The size is read just once, when the renderer is made. A later change of shape needs
        // ResetRenderer, and a renderer the test has assigned itself is used as it is.
        const engine::Vec2 screen = engine::Screen::Size();
        o.width = int(screen.x / 2);
        o.height = int(screen.y / 2);
        renderer = std::make_unique<engine::Renderer>(o);
    }
    return renderer->Ok() && renderer->SaveScreenshot(path);
}

// A failed write passes an empty path, so an older file at the same place is not read back by
// mistake.
Picture UiTest::Shot(const std::string& path) { return Picture(Screenshot(path) ? path : std::string()); }

}  // namespace testsupport

namespace testsupport {
void UiTest::ResetRenderer() { renderer.reset(); }
}  // namespace testsupport
