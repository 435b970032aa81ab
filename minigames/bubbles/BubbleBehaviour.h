#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "minigames/bubbles/Bubble.h"

namespace engine {
class SpriteRenderer;
class ParticleSystem;
class CircleCollider2D;
class CircleHitArea;
}  // namespace engine
class WorldLabel;
class BubbleManagerBase;

// One bubble on the field: touch, pop, contact and the end of play. Variants decide what a
// tap means (OnTouch) and how the bubble grows.
class BubbleBehaviour : public engine::Component, public engine::IPointerClickHandler, public engine::ITriggerHandler2D {
public:
    static constexpr float EXPLODE_DELAY = 0.8f;  // real time from the pop to onBubbleExploded

    engine::Tween expand;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<engine::GameObject> pop;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::CircleCollider2D> collider;
    engine::Ref<engine::CircleHitArea> hitArea;
    engine::Ref<WorldLabel> icon;
    engine::Ref<WorldLabel> scoreTxt;
    bool isDead = false;
    std::function<void()> onBubbleExploded = [] {};

    const BubblePtr& GetBubble() const { return kind; }
    bool IsDead() const { return isDead; }

    // Sets the kind and its look; a popped bubble keeps what it was.
    void Initialize(BubblePtr bubble);
    // A touch by one side: the kind says what it did and the running round applies that;
    // nothing once popped.
    void Touch(TeamColor color);
    // Every bubble on the field of that kind, popped ones not yet removed included.
    static std::vector<BubbleBehaviour*> OnField(const Bubble* kind);
    // The burst: gone from play at once, onBubbleExploded 0.8 s of real time later.
    void Explode();
    // End of play: no more touches, no more growth.
    void DisableBubble();

    virtual void OnTouch() = 0;
    void OnPointerClick(engine::PointerEventData& e) override;
    // Another live bubble starting to overlap this one bursts both, without scoring.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    BubblePtr kind;

private:
    void PreparePop();
    bool subscribed = false;
    engine::Ref<BubbleManagerBase> round;
};
