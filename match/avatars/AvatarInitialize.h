#pragma once
#include <string>
#include <vector>

#include "backend/PlayerAvatar.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "match/avatars/Avatar_EquipSystem.h"

// Dresses a widget avatar (Avatar_EquipSystem) from a PlayerAvatar record.
class AvatarInitialize : public engine::Component {
public:
    engine::Ref<Avatar_EquipSystem> equipSystem;
    // Dress from the stored player record when the widget starts.
    bool isActive = false;

    // Every part in order; false when the record cannot dress the widget (it is left as it was).
    bool Equip(const PlayerAvatar& avatar);
    // As Equip, logging "Erro ao carregar o avatar" when it fails.
    void DeserializeAvatar(const PlayerAvatar& avatar);
    // hair, skin colour, silhouette, shirt (missing entries keep the defaults).
    void DeserializeAvatar(const std::vector<std::string>& equips);

    // A widget avatar of the shipped rig drawn inside a canvas under `parent`, idling.
    static AvatarInitialize* CreateWidget(engine::GameObject* parent, const std::string& name, engine::Vec2 size, bool isBot = false);

protected:
    void Start() override;
};
