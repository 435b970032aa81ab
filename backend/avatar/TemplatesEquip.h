#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/avatar/Equip.h"
#include "engine/core/Component.h"

// The per-key templates of avatar dressing (assets/rigs/AvatarItems.json, "templates").
class TemplatesEquip : public engine::Component {
public:
    static constexpr const char* FILE = "rigs/AvatarItems.json";
    static constexpr const char* RIG = "rigs/Avatar.json";

    std::vector<Equip> Templates;

    // The first template of `type`, or null.
    const Equip* Find(StoreTypes type) const;

    // Reads the "templates" object: one entry per key name ("Shirts", "HairsBack", ...). An
    // unknown key name or a mistyped member costs that entry; a key without a picture rule
    // (Genre, Addons, All) is a configuration error: logged and left out.
    static std::vector<Equip> FromJson(const nlohmann::json& j, const std::string& sourceName = FILE);
    // The shipped templates, read once per run.
    static const std::vector<Equip>& Shipped();
};
