#pragma once
#include "engine/core/Component.h"

namespace engine {

// The physics layer of an object (0..31, default 0). Colliders read it from their own
// object; use Physics2D::SetLayer / GetLayer rather than adding it by hand.
class PhysicsLayer : public Component {
public:
    int layer = 0;
};

}  // namespace engine
