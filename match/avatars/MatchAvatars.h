#pragma once
#include <array>
#include <memory>
#include <string>

#include "backend/PlayerAvatar.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "match/avatars/CharacterAnimation.h"
#include "match/state/TeamColor.h"

// The two sides' avatars of a match: for each side a dressed skeleton (with its animation-by-id
// table) far off in the world, seen by its own camera into a render texture that every match
// screen shows with a RawImage. It fills AvatarManager's blue and yellow players (render and
// nickname) and lives for the run, like the avatar manager.
class MatchAvatars : public engine::Component {
public:
    static constexpr int TEXTURE_SIZE = 512;
    // Draw layers of the two avatar views (no other camera draws them).
    static constexpr int BLUE_LAYER = 30;
    static constexpr int YELLOW_LAYER = 31;

    // The run's instance (made on first use, kept across scene loads).
    static MatchAvatars* Get();
    static MatchAvatars* Instance() { return instance.Get(); }
    // Dresses both sides from the single-player match state (blue = player 1, yellow =
    // player 2) and fills the avatar manager. Nothing without a match state.
    static void PrepareSinglePlayer();

    // Dresses one side (back to its idle pose) and gives the avatar manager its render and name.
    void SetSide(TeamColor side, const std::string& nickname, const PlayerAvatar& equips);

    // The side's avatar parts; null for None or before the side was set up.
    static CharacterAnimation* Animation(TeamColor side);
    static engine::SkeletonAnimation* Skeleton(TeamColor side);
    static std::shared_ptr<engine::RenderTexture> Render(TeamColor side);

    void OnDestroy() override;

private:
    struct Side {
        engine::Ref<engine::GameObject> avatar;
        engine::Ref<CharacterAnimation> animation;
        engine::Ref<engine::SkeletonAnimation> skeleton;
        std::shared_ptr<engine::RenderTexture> render;
    };
    Side& Build(int index);
    static int IndexOf(TeamColor side) { return side == TeamColor::Azul ? 0 : side == TeamColor::Amarelo ? 1 : -1; }
    std::array<Side, 2> sides;
    static inline engine::Ref<MatchAvatars> instance;
};
