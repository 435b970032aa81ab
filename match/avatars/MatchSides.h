#pragma once
#include <memory>

#include "backend/avatar/AvatarManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "foundation/vocabulary/TeamColor.h"

// The match's two sides on the avatar manager's rigs.
class MatchSides {
public:
    // Single player: blue is the player (primary avatar), yellow the bot (secondary), each
    // dressed from the match state, and the sides set. Nothing without a match state.
    static void PrepareSinglePlayer();
    // As above, only when the sides are not set yet (a scene opened on its own).
    static void EnsureSinglePlayer();

    // The side's avatar parts; null for None or before the side was set.
    static CharacterAnimation* Animation(TeamColor side);
    static engine::SkeletonAnimation* Skeleton(TeamColor side);
    static std::shared_ptr<engine::RenderTexture> Render(TeamColor side);
};
