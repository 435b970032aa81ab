/*
 * Leaves the splash scene for initial loading through a timed fade, and separately starts the menu
 * music; both act from Start.
 */
#include "backend/startup/SplashScreenController.h"

#include "foundation/scenes/FadeManager.h"
#include "foundation/sound/SoundManagerStruct.h"

void SplashScreenController::Start() {
    Keldrun::FadeManager::LoadScene(Keldrun::SceneName::InitialLoading, engine::LoadSceneMode::Single, {}, FADE_SECONDS,
                                    Keldrun::FadeImageMode::VornaOuQuelta);
}

void AutoPlay::Start() { Keldrun::SoundManagerStruct::PlayMusic("Music_Menu"); }
