/*
 * Places one bubble at a random point of the spawner's box and keeps the chain going. SpawnBubble
 * draws a kind, instantiates the template, initializes it and hooks its burst callback. That
 * callback leads to OnBubbleExploded, which removes the bubble and schedules the next SpawnBubble
 * through SpawnAfter.
 */
#include "minigames/bubbles/SinglePlayerBubbleSpawner.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "minigames/bubbles/BubbleBehaviour.h"

void SinglePlayerBubbleSpawner::SpawnBubble() {
    if (!CanSpawn()) return;
    BubblePtr drawn = SingleplayerBubbleManager::GetRandomBubble();
    if (!drawn) {
        engine::Log::Warning("[Bubbles] no bubble kind to spawn");
        return;
    }
    engine::Vec2 centre = gameObject()->Position().xy();
    engine::Vec2 half{0, 0};
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        engine::Vec3 s = gameObject()->LossyScale();
        centre = centre + engine::Vec2{box->offset.x * s.x, box->offset.y * s.y};
        // Half extents in world units: a box 3 wide at scale 1, centred on x = 2, gives x from 0.5
        // to 3.5.
        half = {box->size.x * s.x / 2, box->size.y * s.y / 2};
    }
    float x = engine::Random::Range(centre.x - half.x, centre.x + half.x);
    float y = engine::Random::Range(centre.y - half.y, centre.y + half.y);
    engine::GameObject* go = engine::Instantiate(BubblePrefab, gameObject());
    if (!go) return;
    go->SetPosition({x, y, 0});
    go->localRotation = 0;
    auto* bubble = go->GetComponent<BubbleBehaviour>();
    if (!bubble) {
        engine::Log::Error("[Bubbles] the bubble template has no BubbleBehaviour");
        engine::Destroy(go);
        return;
    }
    // The shared kind from the resource folder; a kind made in code has no asset and stays.
    BubblePtr kind = drawn->name.empty() ? nullptr : BubbleLibrary::LoadByName(drawn->name);
    bubble->Initialize(kind ? kind : drawn);
    current = engine::Ref<BubbleBehaviour>(bubble);
    ++spawned;
    engine::Ref<SinglePlayerBubbleSpawner> self(this);
    engine::Ref<engine::GameObject> goRef(go);
    // Holds Refs, as either object may go first; if the spawner is gone, the callback removes the
    // bubble itself.
    bubble->onBubbleExploded = [self, goRef] {
        if (auto* s = self.Get()) s->OnBubbleExploded(goRef.Get());
        else if (auto* g = goRef.Get()) engine::Destroy(g);
    };
}

void SinglePlayerBubbleSpawner::OnBubbleExploded(engine::GameObject* bubble) {
    if (bubble) engine::Destroy(bubble);
    current.Reset();
    if (CanSpawn()) StartCoroutine(SpawnAfter(engine::Random::Range(RESPAWN_MIN, RESPAWN_MAX)));
}
