#pragma once
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "match/quiz/IGameplayHeader.h"

// The fake floor's header: the turn's countdown and the two sides' match totals.
class FakeFloorHeader : public engine::Component, public IGameplayHeader {
public:
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> blueScore;
    engine::Ref<engine::Text> yellowScore;

    void UpdateTimer(float time, float maxTime) override;
    void UpdateScore(int blue, int yellow);
    int ShownTime() const { return shownTime; }

private:
    int shownTime = -1;
};
