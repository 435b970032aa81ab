/*
 * Turns a player's equipment into one combined skin on a skeleton. The item table is read once
 * from its asset and shared by later calls; SkinsFor looks the equipped ids up in it, and Dress
 * merges the named skins that the skeleton has. Names it lacks are passed over.
 */
#include "match/avatars/AvatarDressing.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/skeleton/Skin.h"

namespace {
const AvatarDressing::ItemTable& Items() {
    // A failed load is kept too: the table then stays empty for the whole process, the error is
    // logged once and avatars get only their body skin.
    static const AvatarDressing::ItemTable items = [] {
        auto json = engine::Resources::LoadJson(AvatarDressing::ITEMS);
        if (!json) {
            engine::Log::Error(std::string("[Avatar] ") + AvatarDressing::ITEMS + " missing or unreadable");
            return AvatarDressing::ItemTable{};
        }
        return AvatarDressing::ItemsFromJson(*json, AvatarDressing::ITEMS);
    }();
    return items;
}
}  // namespace

AvatarDressing::ItemTable AvatarDressing::ItemsFromJson(const nlohmann::json& j, const std::string& sourceName) {
    ItemTable out;
    const engine::JsonSource file{sourceName};
    const auto* items = engine::JsonFind(j, "items");
    if (!items || !items->is_array()) {
        file.Problem("items", items ? "is not a list" : "is missing", "no items are worn");
        return out;
    }
    for (size_t i = 0; i < items->size(); ++i) {
        const auto& it = (*items)[i];
        const auto source = file.Entry(i);
        auto id = engine::JsonRequire<std::string>(it, "id", source);
        if (!id) continue;
        // A repeated id overwrites the earlier entry, so the last one in the list wins.
        out[*id] = {engine::JsonRead<std::string>(it, "male", "", source),
                    engine::JsonRead<std::string>(it, "female", "", source)};
    }
    return out;
}

std::string AvatarDressing::BodySkin(const PlayerAvatar& equips) {
    // Any value but "1", empty included, gives the male body. SkinsFor repeats this test for the
    // items, so the two must change together.
    return equips.silhouette == "1" ? "Avatar_Feminino" : "Avatar_Masculino";
}

std::vector<std::string> AvatarDressing::SkinsFor(const PlayerAvatar& equips) {
    std::vector<std::string> skins{BodySkin(equips)};
    const bool female = equips.silhouette == "1";
    for (const auto* id : {&equips.skinColor, &equips.hair, &equips.shirt, &equips.necklace, &equips.glasses, &equips.hat}) {
        auto it = Items().find(*id);
        if (it == Items().end()) continue;
        const std::string& name = female ? it->second.female : it->second.male;
        if (!name.empty()) skins.push_back(name);
    }
    return skins;
}

void AvatarDressing::Dress(engine::Skeleton& skeleton, const PlayerAvatar& equips) {
    auto dressed = std::make_shared<engine::Skin>("dressed");
    for (auto& name : SkinsFor(equips))
        if (auto* s = skeleton.FindSkin(name)) dressed->AddSkin(*s);
    skeleton.SetSkin(dressed);
    // Reset after the skin is set, so the slots take their attachments from the new skin instead
    // of keeping old ones.
    skeleton.SetSlotsToSetupPose();
}
