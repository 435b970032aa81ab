#pragma once
#include "engine/core/Engine.h"

// Remembers whether the application is paused during an online match (nothing reads it yet).
class ConnectionInGameManager : public engine::Component {
public:
    bool pause = false;

    void OnApplicationPause(bool pauseStatus) override { pause = pauseStatus; }
};
