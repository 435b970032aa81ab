#pragma once
#include "engine/core/Engine.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/scenes/SceneName.h"

// The logo scene: plays the maker's clip, then fades into the next scene.
class LogoController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Logo";
    static constexpr int TARGET_FRAME_RATE = 120;
    static constexpr double NO_CLIP_SECONDS = 1;
    static constexpr float FADE_SECONDS = 0.5f;

    Keldrun::SceneName nextScene = Keldrun::SceneName::Splash;
    engine::Ref<engine::VideoPlayer> videoPlayer;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine PlayThenLoad();
};
