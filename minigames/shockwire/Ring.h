#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"

// The ring the paying player drags along the wire. Walls clamp it, and the wire touching
// its inner edge (a ray from the lower edge up, one from the upper edge down) gives a shock
// that sends it back to the start and drops the grab.
class Ring : public engine::Component,
             public engine::IBeginDragHandler,
             public engine::IDragHandler,
             public engine::IEndDragHandler {
public:
    // Clamps of the wire layout, in scene units.
    static constexpr float WALL_ABOVE_MAX_Y = -1.45f;
    static constexpr float WALL_LEFT_MIN_X = -2.075f;

    bool isDragging = false;
    float wireRayDistance = 0.15f;
    engine::Vec2 boxSize{1, 1};
    engine::LayerMask layerMask = engine::Physics2D::LayerBit(engine::Physics2D::IGNORE_RAYCAST_LAYER);
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> upCollider;
    engine::Ref<engine::GameObject> downCollider;
    engine::Ref<engine::GameObject> startPosition;
    // Moves whatever the turn (development).
    bool debugTest = false;
    engine::Vec3 offset;
    engine::Event<engine::Vec3> OnMove;
    engine::Event<> OnMiss;

    bool CanMove() const { return canMove; }
    void SetCanMove(bool on) { canMove = on; }
    // A shock: back to the start, grab dropped, "erra" on the animator, the shock sound.
    void Miss();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The first touch when the screen is touched, else the mouse (screen units, z 0).
    static engine::Vec3 PointerPosition();
    void OnGameFinished(bool victory);
    bool canMove = true;
};
