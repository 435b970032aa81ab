#include "backend/PlayerStruct.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace {
using ordered = nlohmann::ordered_json;

ordered OptionalText(const std::optional<std::string>& s) { return s ? ordered(*s) : ordered(nullptr); }

ordered AvatarJson(const PlayerAvatar& a) {
    ordered o = ordered::object();
    o["hair"] = a.hair;
    o["skinColor"] = a.skinColor;
    o["silhouette"] = a.silhouette;
    o["shirt"] = a.shirt;
    o["necklace"] = a.necklace;
    o["glasses"] = a.glasses;
    o["hat"] = a.hat;
    return o;
}

// A missing, null or non-text id keeps the default item.
void ReadId(const nlohmann::json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

void ReadOptionalText(const nlohmann::json& o, const char* key, std::optional<std::string>& out) {
    auto it = o.find(key);
    if (it != o.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

std::string PlayerStruct::ToJson() const {
    ordered o = ordered::object();
    o["IsDeleted"] = IsDeleted;
    o["PlayerAvatar"] = PlayerAvatar ? AvatarJson(*PlayerAvatar) : ordered(nullptr);
    o["PlayerMoney"] = PlayerMoney;
    if (PlayerPersonal) {
        ordered p = ordered::object();
        p["Name"] = OptionalText(PlayerPersonal->Name);
        p["DateBirth"] = OptionalText(PlayerPersonal->DateBirth);
        p["Tel"] = OptionalText(PlayerPersonal->Tel);
        o["PlayerPersonal"] = p;
    } else {
        o["PlayerPersonal"] = nullptr;
    }
    return engine::DumpJson(o);
}

std::optional<PlayerStruct> PlayerStruct::FromJson(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlayerStruct r;
    if (auto it = j.find("IsDeleted"); it != j.end() && it->is_boolean()) r.IsDeleted = it->get<bool>();
    if (auto it = j.find("PlayerMoney"); it != j.end() && it->is_number_integer()) {
        auto v = it->get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) r.PlayerMoney = int32_t(v);
    }
    if (auto it = j.find("PlayerAvatar"); it != j.end() && it->is_object()) {
        ::PlayerAvatar a;
        ReadId(*it, "hair", a.hair);
        ReadId(*it, "skinColor", a.skinColor);
        ReadId(*it, "silhouette", a.silhouette);
        ReadId(*it, "shirt", a.shirt);
        ReadId(*it, "necklace", a.necklace);
        ReadId(*it, "glasses", a.glasses);
        ReadId(*it, "hat", a.hat);
        r.PlayerAvatar = a;
    }
    if (auto it = j.find("PlayerPersonal"); it != j.end() && it->is_object()) {
        ::PlayerPersonal p;
        ReadOptionalText(*it, "Name", p.Name);
        ReadOptionalText(*it, "DateBirth", p.DateBirth);
        ReadOptionalText(*it, "Tel", p.Tel);
        r.PlayerPersonal = p;
    }
    return r;
}
