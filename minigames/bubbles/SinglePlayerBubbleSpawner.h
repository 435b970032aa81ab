#pragma once
#include "minigames/bubbles/BubbleSpawner.h"
#include "minigames/bubbles/SingleplayerBubbleManager.h"

class BubbleBehaviour;

// One chain of bubbles in the box collider on this object: each burst bubble is removed
// 0.8 s after its pop and the next spawns 1.2-1.5 s after that.
class SinglePlayerBubbleSpawner : public BubbleSpawner<SingleplayerBubbleManager> {
public:
    static constexpr float RESPAWN_MIN = 1.2f;
    static constexpr float RESPAWN_MAX = 1.5f;

    void SpawnBubble() override;
    // The live bubble of this spawner, if any.
    BubbleBehaviour* Current() const { return current.Get(); }
    int Spawned() const { return spawned; }

private:
    void OnBubbleExploded(engine::GameObject* bubble);
    engine::Ref<BubbleBehaviour> current;
    int spawned = 0;
};
