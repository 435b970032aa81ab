#pragma once
#include "engine/core/Engine.h"

// Whether the match is paused: by the pause pop-up, or while the application is in the
// background (the engine raises the two application hooks).
class PauseManager : public engine::Component {
public:
    bool MyGameIsPause = false;

    void PauseGame(bool pause) { MyGameIsPause = pause; }
    void OnApplicationFocus(bool hasFocus) override { MyGameIsPause = !hasFocus; }
    void OnApplicationPause(bool pauseStatus) override { MyGameIsPause = pauseStatus; }
};
