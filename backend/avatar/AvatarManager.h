#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

// The avatar shown for one side of a match: its render image and nickname. The lobby sets
// both sides before a match; match screens read them.
struct AvatarPlayer {
    std::shared_ptr<engine::RenderTexture> render;
    std::string nickname;
};

// Side avatars of the current match. Dressing and customisation of the avatars build on this.
class AvatarManager {
public:
    static AvatarPlayer& BluePlayer() {
        static AvatarPlayer p;
        return p;
    }
    static AvatarPlayer& YellowPlayer() {
        static AvatarPlayer p;
        return p;
    }
    static void Reset() {
        BluePlayer() = {};
        YellowPlayer() = {};
    }
};
