#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"

namespace engine {

// The full 3D rotation of an object in the world (the object's own transform turns about z
// only). Bodies write it after each step; colliders and 3D drawables read it. Parents'
// orientations are not composed: it is the object's world rotation as it stands.
class Orientation3D : public Component {
public:
    Quat rotation{};

    // The object's rotation: its Orientation3D, else its z rotation.
    static Quat Of(const GameObject* go) {
        if (!go) return {};
        if (auto* o = go->GetComponent<Orientation3D>()) return o->rotation;
        float z = 0;
        for (const GameObject* g = go; g; g = g->Parent()) z += g->localRotation;
        return Quat::AngleAxis(z, {0, 0, 1});
    }
    // Sets it, adding the component when needed.
    static void Set(GameObject* go, Quat q) {
        if (!go) return;
        auto* o = go->GetComponent<Orientation3D>();
        if (!o) o = go->AddComponent<Orientation3D>();
        o->rotation = q.Normalized();
    }
};

}  // namespace engine
