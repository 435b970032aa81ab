#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "match/quiz/IGameplayHeader.h"

// The penalty games' countdown: whole seconds left, in the game's own header bar.
class TimerLabel : public engine::Component, public IGameplayHeader {
public:
    engine::Ref<engine::Text> label;
    void UpdateTimer(float time, float maxTime) override;
    int Shown() const { return shown; }

private:
    int shown = -1;
};
