#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/scenes/SceneNames.h"

namespace engine {
class Text;
}

// The overlay before the round: counts 10 s down in real time and unloads its own scene,
// which starts play.
class TutorialBubble : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = Keldrun::SceneNames::BUBBLES_TUTORIAL;
    engine::Ref<engine::Text> timerTMP;
    float timer = 10;

protected:
    void Update() override;

private:
    bool closing = false;
};
