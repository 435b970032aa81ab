#pragma once
#include "engine/core/Engine.h"

// The splash scene: fades into the initial loading scene.
class SplashScreenController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Splash";
    static constexpr float FADE_SECONDS = 0.5f;

protected:
    void Start() override;
};

// Plays the menu music when its scene starts.
class AutoPlay : public engine::Component {
protected:
    void Start() override;
};
