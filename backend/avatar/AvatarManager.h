#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "foundation/framework/EngineScoped.h"

// The avatar shown for one side of a match: its render image and nickname. The lobby sets
// both sides before a match; match screens read them.
struct AvatarPlayer {
    std::shared_ptr<engine::RenderTexture> render;
    std::string nickname;
};

// Side avatars of the current match (they live as long as the engine that renders them).
// Dressing and customisation of the avatars build on this.
class AvatarManager {
public:
    static AvatarPlayer& BluePlayer() { return Sides::Slot().blue; }
    static AvatarPlayer& YellowPlayer() { return Sides::Slot().yellow; }
    static void Reset() {
        BluePlayer() = {};
        YellowPlayer() = {};
    }

private:
    struct Pair {
        AvatarPlayer blue, yellow;
    };
    using Sides = Keldrun::EngineSlot<AvatarManager, Pair>;
};
