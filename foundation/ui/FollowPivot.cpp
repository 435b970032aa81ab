/*
 * Copies the target's world position and rotation on each Update, and leaves the object where it
 * is without a target.
 */
#include "foundation/ui/FollowPivot.h"

namespace Keldrun {

float FollowPivot::WorldRotation(const engine::GameObject* go) {
    float r = 0;
    for (; go; go = go->Parent()) r += go->localRotation;
    return r;
}

void FollowPivot::Update() {
    engine::GameObject* target = toFollow.Get();
    if (!target) return;
    gameObject()->SetPosition(target->Position());
    // The parent's rotation is taken out: target 90, parent 30 gives local 60.
    gameObject()->localRotation = WorldRotation(target) - WorldRotation(gameObject()->Parent());
}

}  // namespace Keldrun
