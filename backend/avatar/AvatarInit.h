#pragma once
#include <memory>
#include <string>

#include "backend/PlayerAvatar.h"
#include "backend/avatar/AvatarEquip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Norv::Backend {
class GameController;
}

// Dresses an avatar from a PlayerAvatar record: the body by its silhouette at once, the items
// once the catalog answers. It also keeps the avatar's nickname.
class AvatarInit : public engine::Component {
public:
    // Dress from the stored player record when created.
    bool isActive = true;
    engine::Ref<AvatarEquip> avatarEquip;
    // Optional label that shows the nickname.
    engine::Ref<engine::Text> textName;
    // Null: GameController::Instance().
    std::shared_ptr<Norv::Backend::GameController> catalog;

    void Init(const std::string& playerName);
    void Equip(const PlayerAvatar& avatar, const std::string& avatarName);
    void UpdateEquip();
    void SetNickname(const std::string& avatarName);
    void SetNicknameStatus(bool status);

    const std::string& Nickname() const { return nickname; }
    bool NicknameShown() const { return nicknameShown; }
    // The record asked for last and whether the catalog answered for it (tools and tests).
    const PlayerAvatar& LastAsked() const { return lastAsked; }
    bool CatalogAnswered() const { return answered; }
    // Catalog answers that dressed this avatar.
    int Dressings() const { return dressings; }

protected:
    void Awake() override;

private:
    void Dress(const PlayerAvatar& avatar, const std::map<StoreTypes, std::vector<AvatarEquip::Item>>& items);

    std::string nickname;
    bool nicknameShown = true;
    PlayerAvatar lastAsked;
    uint64_t request = 0;
    bool answered = false;
    int dressings = 0;
};
