#pragma once
#include <map>
#include <string>
#include <vector>

#include "backend/avatar/GenreTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "match/avatars/EquipTemplatesCollection.h"

// The older dressing of the small widget avatars: it switches the body skin by gender and
// keeps one hook per equipment type with the attachment names for both genders; the hooks
// change nothing that shows. Its label names the bot or the current player.
class Avatar_EquipSystem : public engine::Component {
public:
    const EquipTemplatesCollection* equipTemplatesCollection = &EquipTemplatesCollection::Shipped();
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    std::string atlasAsset;
    std::vector<std::string> externalClothes;
    std::vector<std::string> externalMaterial;
    engine::Ref<engine::Text> txtName;
    bool isBot = false;

    // False (nothing changes) for a gender other than "0" or "1".
    bool Equip(EquipTypes equipType, const std::string& equipName);
    void UpdateSkin();

    GenreTypes Genre() const { return _tempGenre; }
    const std::vector<EquipHook>& Hooks() const { return _equipHooks; }

protected:
    void OnEnable() override;

private:
    GenreTypes _tempGenre = GenreTypes::Avatar_Masculino;
    std::vector<EquipHook> _equipHooks;
    std::map<std::string, std::string> _atlasRegions;
};
