/*
 * Moves the ring under the pointer, then tests it against the wire. The drag handlers only record
 * the grab; Update does the moving, clamping and ray tests, so they also run on frames without
 * pointer movement. A ray hit goes to Miss, which resets the ring and raises OnMiss. The end of
 * the game clears canMove, which stops all of it.
 */
#include "minigames/shockwire/Ring.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/penalty/PenaltyResult.h"
#include "minigames/shockwire/ShockManager.h"

using engine::Physics2D;
using engine::Vec2;
using engine::Vec3;

// The event is static and outlives the ring, so OnDestroy must take this handler off.
void Ring::Awake() { ShockManager::onMiniGameFinished->Add(engine::Event<bool>::Handler::Bind(this, &Ring::OnGameFinished)); }

void Ring::OnDestroy() { ShockManager::onMiniGameFinished->Remove(engine::Event<bool>::Handler::Bind(this, &Ring::OnGameFinished)); }

void Ring::OnGameFinished(bool) { canMove = false; }

void Ring::Start() {
    if (auto* start = startPosition.Get()) gameObject()->SetPosition(start->Position());
}

Vec3 Ring::PointerPosition() {
    if (engine::Input::TouchCount() > 0) return Vec3(engine::Input::GetTouch(0).position);
    return Vec3(engine::Input::MousePosition());
}

void Ring::OnBeginDrag(engine::PointerEventData&) {
    auto* cam = engine::Camera::Main();
    if (!cam) return;
    // Kept in screen units: ring at x 300, finger at 320 gives -20, so the ring does not jump to
    // the finger.
    offset = cam->WorldToScreenPoint(gameObject()->Position()) - PointerPosition();
    isDragging = true;
}

void Ring::OnDrag(engine::PointerEventData&) {}

void Ring::OnEndDrag(engine::PointerEventData&) { isDragging = false; }

void Ring::Update() {
    // Only the paying side moves it: the local player's turn in single player.
    if (!(debugTest || PenaltyResult::IsOnline() || SinglePlayerManager::IsMyTurn())) return;
    if (!canMove) {
        isDragging = false;
        return;
    }
    auto* go = gameObject();
    if (isDragging) {
        if (auto* cam = engine::Camera::Main()) {
            Vec3 target = cam->ScreenToWorldPoint(PointerPosition() + offset);
            Vec3 here = go->Position();
            // Both casts start from where the ring is now, not from the target; a hit only
            // switches on the fixed clamp below.
            bool wallLeft = static_cast<bool>(Physics2D::BoxCast(here.xy(), boxSize, 0, {-1, 0}, wireRayDistance,
                                               Physics2D::DEFAULT_RAYCAST_LAYERS, go));
            bool wallAbove = static_cast<bool>(Physics2D::BoxCast(here.xy(), boxSize, 0, {0, 1}, wireRayDistance,
                                                Physics2D::DEFAULT_RAYCAST_LAYERS, go));
            // At -1.45 the ring's top (radius 0.5) sits at -0.95, 0.1 under the ceiling.
            if (wallAbove) target.y = std::min(target.y, WALL_ABOVE_MAX_Y);
            if (wallLeft) target.x = std::max(target.x, WALL_LEFT_MIN_X);
            go->SetPosition({target.x, target.y, here.z});
        }
    }
    // The ring's local up, from its rotation.
    const float rad = go->localRotation * 3.14159265f / 180.f;
    // Rotation 0 gives (0, 1), 90 degrees gives (-1, 0).
    const Vec2 up{-std::sin(rad), std::cos(rad)};
    const Vec2 down{-up.x, -up.y};
    // Both rays are cast before Miss moves the ring, so they judge the same position.
    bool hitFromBelow = false, hitFromAbove = false;
    if (auto* d = downCollider.Get())
        hitFromBelow = static_cast<bool>(Physics2D::Raycast(d->Position().xy(), up, wireRayDistance, layerMask, go));
    if (auto* u = upCollider.Get())
        hitFromAbove = static_cast<bool>(Physics2D::Raycast(u->Position().xy(), down, wireRayDistance, layerMask, go));
    if (hitFromBelow) Miss();
    if (hitFromAbove) Miss();
    OnMove.Invoke(go->Position());
}

void Ring::Miss() {
    if (auto* start = startPosition.Get()) gameObject()->SetPosition(start->Position());
    // Only a new OnBeginDrag grabs again; otherwise the next Update would pull the ring back under
    // the finger.
    isDragging = false;
    if (auto* a = animator.Get()) a->SetTrigger("erra");
    Keldrun::SoundManagerStruct::PlaySound("Shock");
    OnMiss.Invoke();
}
