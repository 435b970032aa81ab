/*
 * Writes the player record as JSON text and reads it back tolerantly. FromJson() refuses only text
 * that is not a JSON object; below that level a bad field falls back on its own, so one damaged
 * entry does not cost the rest of the record.
 */
#include "backend/PlayerStruct.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/JsonText.h"
#include "engine/core/Numbers.h"

namespace {
using ordered = nlohmann::ordered_json;

ordered OptionalText(const std::optional<std::string>& s) { return s ? ordered(*s) : ordered(nullptr); }

// The ordered JSON type keeps insertion order, so the order of these assignments is the order in
// the stored text.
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

const engine::JsonSource RECORD{PlayerStruct::USER_DATA_KEY};

// A missing or null id keeps the default item; another type too, with a log line.
void ReadId(const nlohmann::json& o, const char* key, std::string& out) {
    // Null is filtered out first so that it is not logged as a wrong type.
    if (auto* v = engine::JsonFind(o, key); v && !v->is_null())
        out = engine::JsonRead(o, key, out, RECORD.Entry("PlayerAvatar"));
}

// Null is how an absent text is stored.
void ReadOptionalText(const nlohmann::json& o, const char* key, std::optional<std::string>& out) {
    if (auto* v = engine::JsonFind(o, key); v && !v->is_null())
        if (auto text = engine::JsonRequire<std::string>(o, key, RECORD.Entry("PlayerPersonal"), "left empty")) out = *text;
}

// Whole coins held at the ends of int32: a count past them (or a negative one past the
// bottom) is a damaged record, not a reason to wrap round.
std::optional<int32_t> ReadMoney(const nlohmann::json& v) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Must come before the integer test, which is also true for unsigned values: a count above the
    // int64 range would turn negative there. 3000000000 gives 2147483647.
    if (v.is_number_unsigned()) return v.get<uint64_t>() > uint64_t(hi) ? hi : int32_t(v.get<uint64_t>());
    if (v.is_number_integer()) return int32_t(std::clamp<int64_t>(v.get<int64_t>(), lo, hi));
    if (v.is_number_float()) return engine::ClampToInt(v.get<double>());
    return std::nullopt;
}
}  // namespace

// Absent parts are written as null, so the top-level keys are present in every record.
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
    auto parsed = engine::ParseJsonLimited(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& j = *parsed;
    PlayerStruct r;
    r.IsDeleted = engine::JsonRead(j, "IsDeleted", r.IsDeleted, RECORD);
    if (auto* money = engine::JsonFind(j, "PlayerMoney")) {
        auto v = ReadMoney(*money);
        // Text, null or another non-number leaves the default in place. The second test only
        // decides whether to log: a number that fits int32 passes quietly, and one that
        // ReadMoney() had to adjust is reported.
        if (!v) RECORD.Problem("PlayerMoney", std::string("is ") + engine::JsonKind(*money) + ", not a number", "kept at 0");
        else if (!engine::JsonAs<int32_t>(*money))
            RECORD.Problem("PlayerMoney", "is out of range or not whole", "held at the nearest whole coin");
        r.PlayerMoney = v.value_or(r.PlayerMoney);
    }
    // A missing, null or non-object avatar is not turned into the default one here;
    // GetPlayerData() does that on reading. An empty object does give an avatar, with default ids
    // throughout.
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
    // An object without usable fields still yields a PlayerPersonal, with its texts absent, which
    // PersonalInfoFilled() treats as not filled.
    if (auto it = j.find("PlayerPersonal"); it != j.end() && it->is_object()) {
        ::PlayerPersonal p;
        ReadOptionalText(*it, "Name", p.Name);
        ReadOptionalText(*it, "DateBirth", p.DateBirth);
        ReadOptionalText(*it, "Tel", p.Tel);
        r.PlayerPersonal = p;
    }
    return r;
}
