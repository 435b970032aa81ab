/*
 * Prepares the logo video, waits for as long as its clip lasts and then fades to the next scene.
 * Awake starts the preparation that the routine from Start waits for.
 */
#include "backend/startup/LogoController.h"

#include "foundation/scenes/FadeManager.h"

void LogoController::Awake() {
    if (!videoPlayer.Get())
        if (auto* found = engine::FindObjectOfType<engine::VideoPlayer>()) videoPlayer = engine::Ref<engine::VideoPlayer>(found);
    if (auto* v = videoPlayer.Get()) v->Prepare();
}

void LogoController::Start() {
    engine::Time::SetVSync(false);
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    StartCoroutine(PlayThenLoad());
}

engine::Routine LogoController::PlayThenLoad() {
    // The routine dies with this component, so the wait may read its fields.
    co_await engine::WaitUntil([this] { return !videoPlayer.Get() || videoPlayer.Get()->IsPrepared(); });
    auto* v = videoPlayer.Get();
    // A clip of 4 seconds waits 4; no player or no clip waits NO_CLIP_SECONDS.
    double seconds = v && v->HasClip() ? v->ClipLength() : NO_CLIP_SECONDS;
    co_await engine::WaitForSeconds(seconds);
    Keldrun::FadeManager::LoadScene(nextScene, engine::LoadSceneMode::Single, {}, FADE_SECONDS, Keldrun::FadeImageMode::VornaOuQuelta);
}
