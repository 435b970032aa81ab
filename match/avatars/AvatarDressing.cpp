#include "match/avatars/AvatarDressing.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/skeleton/Skin.h"

namespace {
struct ItemSkins {
    std::string male, female;
};

const std::map<std::string, ItemSkins>& Items() {
    static const std::map<std::string, ItemSkins> items = [] {
        std::map<std::string, ItemSkins> out;
        auto json = engine::Resources::LoadJson("rigs/AvatarItems.json");
        if (!json || !json->contains("items") || !(*json)["items"].is_array()) {
            engine::Log::Error("[Avatar] rigs/AvatarItems.json missing or unreadable");
            return out;
        }
        for (auto& it : (*json)["items"])
            if (it.is_object() && it.contains("id"))
                out[it.value("id", "")] = {it.value("male", ""), it.value("female", "")};
        return out;
    }();
    return items;
}
}  // namespace

std::string AvatarDressing::BodySkin(const PlayerAvatar& equips) {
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
    skeleton.SetSlotsToSetupPose();
}
