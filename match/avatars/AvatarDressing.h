#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/PlayerAvatar.h"
#include "engine/skeleton/Skeleton.h"

// Dresses an avatar skeleton with a player's equipment: the body skin of the silhouette
// ("0" male, "1" female) plus the item skin of every known catalog id, per
// assets/rigs/AvatarItems.json. Unknown ids are skipped.
class AvatarDressing {
public:
    static constexpr const char* RIG = "rigs/Avatar.json";
    static constexpr const char* ITEMS = "rigs/AvatarItems.json";

    // Item skins of one catalog id, per body.
    struct ItemSkins {
        std::string male, female;
    };
    using ItemTable = std::map<std::string, ItemSkins>;
    // The "items" list of the table: an item without a text id is left out, a mistyped skin
    // name is empty; each with a log line naming `sourceName`.
    static ItemTable ItemsFromJson(const nlohmann::json& j, const std::string& sourceName = ITEMS);

    static std::string BodySkin(const PlayerAvatar& equips);
    // The skins that dress the avatar, body first.
    static std::vector<std::string> SkinsFor(const PlayerAvatar& equips);
    // Wears one combined skin named "dressed".
    static void Dress(engine::Skeleton& skeleton, const PlayerAvatar& equips);
};
