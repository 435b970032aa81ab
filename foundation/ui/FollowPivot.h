#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Keldrun {

// Keeps the object on another object's world position and rotation.
class FollowPivot : public engine::Component {
public:
    engine::Ref<engine::GameObject> toFollow;

    void Update() override;
    // World z rotation of an object: its own plus its parents'.
    static float WorldRotation(const engine::GameObject* go);
};

}  // namespace Keldrun
