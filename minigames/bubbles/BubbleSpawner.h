#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

// One spawn area of the round; T is the round's manager type.
template <class T>
class BubbleSpawner : public engine::Component {
public:
    static constexpr float FIRST_DELAY_MIN = 0.2f;
    static constexpr float FIRST_DELAY_MAX = 1.0f;

    // The bubble template (an object carrying a BubbleBehaviour).
    engine::Template BubblePrefab;

    // One SpawnBubble after a random 0.2-1 s.
    void StartSpawn() {
        if (!Enabled() || ended) return;
        StartCoroutine(SpawnAfter(engine::Random::Range(FIRST_DELAY_MIN, FIRST_DELAY_MAX)));
    }
    // A disabled spawner spawns nothing more.
    void EndSpawn() {
        ended = true;
        StopAllCoroutines();
        SetEnabled(false);
    }
    bool Ended() const { return ended; }
    virtual void SpawnBubble() = 0;

protected:
    engine::Routine SpawnAfter(float seconds) {
        co_await engine::WaitForSeconds(seconds);
        if (CanSpawn()) SpawnBubble();
    }
    bool CanSpawn() const { return IsAlive() && Enabled() && !ended; }

    void Start() override {
        if (auto* m = T::Instance()) {
            manager = engine::Ref<T>(m);
            m->MinigameStart.Add(engine::Delegate<void()>::Bind(this, &BubbleSpawner::StartSpawn));
            m->MinigameEnd.Add(engine::Delegate<void()>::Bind(this, &BubbleSpawner::EndSpawn));
        }
    }
    void OnDisable() override {
        if (auto* m = manager.Get()) {
            m->MinigameStart.Remove(engine::Delegate<void()>::Bind(this, &BubbleSpawner::StartSpawn));
            m->MinigameEnd.Remove(engine::Delegate<void()>::Bind(this, &BubbleSpawner::EndSpawn));
        }
    }

    engine::Ref<T> manager;
    bool ended = false;
};
