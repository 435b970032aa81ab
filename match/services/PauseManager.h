#pragma once
#include "engine/core/Engine.h"

// Whether the match is paused: by the pause pop-up, or while the application is in the
// background. The platform layer calls the two application hooks.
class PauseManager : public engine::Component {
public:
    bool MyGameIsPause = false;

    void PauseGame(bool pause) { MyGameIsPause = pause; }
    void OnApplicationFocus(bool hasFocus) { MyGameIsPause = !hasFocus; }
    void OnApplicationPause(bool pauseStatus) { MyGameIsPause = pauseStatus; }
};
