#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Picture.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace testsupport {

// Drives screens like a finger would: input is queued and takes effect on the next frame.
// Positions are screen units (the 1080 x 1920 reference canvas, y up).
class UiTest : public EngineTest {
public:
    UiTest();
    ~UiTest() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // Centre of a UI object's rect, or of a world object through the main camera.
    static engine::Vec2 CentreOf(engine::GameObject* go);
    // Press and release at the object's centre over two frames.
    void Tap(engine::GameObject* go);
    void TapAt(engine::Vec2 p);
    void PressAt(engine::Vec2 p);
    void ReleaseAt(engine::Vec2 p);
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    void TypeText(const std::string& utf8);
    void PressKey(engine::KeyCode k);
    void PressBack() { PressKey(engine::KeyCode::Escape); }
    // Writes the current frame as a PNG (a headless renderer is made on first use).
    bool Screenshot(const std::string& path);
    // The same, read back for pixel probes (empty when it could not be written).
    Picture Shot(const std::string& path);
    // The next shot makes a new renderer (after the screen's shape changed).
    void ResetRenderer();

    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace testsupport
