#pragma once
#include "minigames/bubbles/BubbleBehaviour.h"

// A bubble of the offline round: grows for 3-5 s to 0.5-2 times its size and bursts
// unscored when nobody touched it; a tap touches it for the local side.
class SinglePlayerBubbleBehaviour : public BubbleBehaviour {
public:
    static constexpr float GROW_MIN = 3, GROW_MAX = 5;
    static constexpr float SCALE_MIN = 0.5f, SCALE_MAX = 2;

    void Expand(float time, float scale);
    void OnTouch() override;

protected:
    void Start() override;
};
