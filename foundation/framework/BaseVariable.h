#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Keldrun {

// Designer variables: small shared values that several components read and write.
// Scenes hold them by shared_ptr so every user sees the same value.
struct BaseVariable {
    virtual ~BaseVariable() = default;
};
struct Bool : BaseVariable {
    bool Value = false;
};
struct Int : BaseVariable {
    int32_t Value = 0;
};
struct IntArray : BaseVariable {
    std::vector<int32_t> Value;
};
struct Float : BaseVariable {
    float Value = 0;
};
struct Vector3Variable : BaseVariable {
    engine::Vec3 Value;
};
// The gender variant (`GenreTypeVariable`) lives beside the avatar gender type.
template <class E>
struct EnumVariable : BaseVariable {
    E Value{};
};

}  // namespace Keldrun
