#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/PlayerAvatar.h"
#include "backend/avatar/AvatarEquip.h"
#include "backend/avatar/AvatarInit.h"
#include "backend/avatar/CharacterAnimation.h"
#include "backend/avatar/TemplatesEquip.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/ui/Graphic.h"
#include "foundation/framework/EngineScoped.h"
#include "foundation/vocabulary/TeamColor.h"

// What a screen shows of one side of a match: the avatar's picture, nickname and animations.
struct AvatarPlayer {
    std::shared_ptr<engine::RenderTexture> render;
    std::string nickname;
    engine::Ref<CharacterAnimation> animation;
};

// The two avatars shown all over the game, each a dressed rig far off in the world seen by its
// own camera into a render texture: the player's own (primary) and the opponent's (secondary).
// It lives for the run (made with the persistent managers, kept across scene loads). The match's
// two sides (`BluePlayer`, `YellowPlayer`) are set for a match and read by its screens.
class AvatarManager : public engine::PersistentSingleton<AvatarManager> {
public:
    static constexpr int TEXTURE_SIZE = 512;
    // Draw layers of the two avatar views (no other camera draws them).
    static constexpr int PRIMARY_LAYER = 30;
    static constexpr int SECONDARY_LAYER = 31;

    // The run's manager, made when missing.
    static AvatarManager* Ensure();

    std::shared_ptr<engine::RenderTexture> GetPrimaryAvatar() const { return renderTexturePrimary; }
    std::shared_ptr<engine::RenderTexture> GetSecondaryAvatar() const { return renderTextureSecondary; }
    CharacterAnimation* GetPrimaryAnimation() const { return primaryAvatarAnimation.Get(); }
    CharacterAnimation* GetSecondaryAnimation() const { return secondaryAvatarAnimation.Get(); }
    AvatarEquip* PrimaryAvatar() const { return equipSystemPrimary.Get(); }
    AvatarEquip* SecondaryAvatar() const { return equipSystemSecondary.Get(); }
    AvatarInit* PrimaryInit() const { return primaryAvatarInit.Get(); }
    AvatarInit* SecondaryInit() const { return secondaryAvatarInit.Get(); }

    void InitPrimaryAvatar(const std::string& playerName);
    void UpdatePrimaryAvatar();
    // With a record: dresses that avatar from it and names it; without: nothing.
    void PrimaryAvatar(const std::string& playerName, const std::optional<PlayerAvatar>& playerAvatar = std::nullopt);
    void SecondaryAvatar(const std::string& playerName, const std::optional<PlayerAvatar>& playerAvatar = std::nullopt);
    void PrimaryAvatarName(const std::string& playerName);
    void SecondaryAvatarName(const std::string& playerName);
    void HideNames();
    void ShowNames();

    // The primary avatar's triple (render, its nickname, animations), and the secondary's.
    AvatarPlayer PrimaryPlayer() const;
    AvatarPlayer SecondaryPlayer() const;

    // The match's sides; they live as long as the engine.
    static AvatarPlayer& BluePlayer() { return Sides::Slot().blue; }
    static AvatarPlayer& YellowPlayer() { return Sides::Slot().yellow; }
    // The side's triple; a blank one for None.
    static AvatarPlayer& Player(TeamColor side);
    static void Reset() {
        BluePlayer() = {};
        YellowPlayer() = {};
    }

protected:
    void Awake() override;

private:
    struct Rig {
        std::shared_ptr<engine::RenderTexture> render;
        engine::Ref<AvatarEquip> equip;
        engine::Ref<AvatarInit> init;
        engine::Ref<CharacterAnimation> animation;
    };
    void Build();
    Rig BuildRig(bool primary);
    bool built = false;

    std::shared_ptr<engine::RenderTexture> renderTexturePrimary, renderTextureSecondary;
    engine::Ref<AvatarEquip> equipSystemPrimary, equipSystemSecondary;
    engine::Ref<AvatarInit> primaryAvatarInit, secondaryAvatarInit;
    engine::Ref<CharacterAnimation> primaryAvatarAnimation, secondaryAvatarAnimation;
    engine::Ref<TemplatesEquip> templates;

    struct Pair {
        AvatarPlayer blue, yellow, none;
    };
    using Sides = Keldrun::EngineSlot<AvatarManager, Pair>;
};
