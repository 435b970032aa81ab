/*
 * Turns the authored toast list in JSON into a map from toast kind to toast. Loading hands the
 * document to the parser, which checks each entry by itself, so one bad entry costs that toast and
 * the rest still load. A document that can't be read gives an empty map and an error in the log.
 */
#include "foundation/notifications/NotificationScriptable.h"

#include <cmath>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

void Refuse(const std::string& assetPath, size_t index, const std::string& why) {
    engine::Log::Error("[Notification] " + assetPath + " entry " + std::to_string(index) + " left out: " + why);
}

// Writes `out` after all four numbers have passed, so a failed read leaves the colour as it was:
// [207, 0, 65, 256] stops at 256 with nothing changed.
bool ReadColor(const nlohmann::json& j, Color32& out) {
    if (!j.is_array() || j.size() != 4) return false;
    uint8_t bytes[4];
    for (size_t i = 0; i < 4; ++i) {
        auto v = engine::JsonAs<int64_t>(j[i]);
        if (!v || *v < 0 || *v > 255) return false;
        bytes[i] = static_cast<uint8_t>(*v);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

}  // namespace

NotificationDictionary NotificationDictionaryFromJson(const nlohmann::json& doc, const std::string& assetPath) {
    NotificationDictionary dictionary;
    if (!doc.is_array()) {
        engine::Log::Error("[Notification] Could not read the toasts from " + assetPath);
        return dictionary;
    }
    const engine::JsonSource file{assetPath};
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        const auto source = file.Entry(i);
        if (!e.is_object()) {
            Refuse(assetPath, i, "not an object");
            continue;
        }
        auto name = engine::JsonRequire<std::string>(e, "type", source);
        if (!name) continue;
        auto type = NotificationTypeFromName(*name);
        if (!type) {
            Refuse(assetPath, i, "unknown type \"" + *name + "\"");
            continue;
        }
        // "value" is optional, but when present it has to agree with the name: "NoMoney" with 18
        // passes, with 17 it is refused, and so is a value that doesn't read as an integer.
        if (auto v = engine::JsonFind(e, "value"); v && engine::JsonAs<int64_t>(*v) != int64_t(*type)) {
            Refuse(assetPath, i, "value does not match " + *name);
            continue;
        }
        NotificationScriptable s;
        auto text = engine::JsonRequire<std::string>(e, "notificationText", source);
        if (!text) continue;
        s.notificationText = std::move(*text);
        if (auto c = engine::JsonFind(e, "notificationColor"); c && !ReadColor(*c, s.notificationColor)) {
            Refuse(assetPath, i, "colour is not four bytes");
            continue;
        }
        // With no "duration" the toast keeps the struct's 1.5 s. Zero is accepted, a negative
        // number is refused.
        if (auto found = engine::JsonFind(e, "duration")) {
            auto d = engine::JsonAs<float>(*found);
            if (!d || *d < 0) {
                Refuse(assetPath, i, "duration is not a number of seconds");
                continue;
            }
            s.duration = *d;
        }
        // `emplace` doesn't overwrite, so the first entry for a kind stays and a later duplicate
        // is the one refused.
        if (!dictionary.emplace(*type, std::move(s)).second) Refuse(assetPath, i, "second entry for " + *name);
    }
    return dictionary;
}

NotificationDictionary LoadNotificationDictionary(const std::string& assetPath) {
    auto doc = engine::Resources::LoadJson(assetPath);
    // A failed load is passed on as a null document, which is not an array, so the parser's own
    // check logs it.
    return NotificationDictionaryFromJson(doc ? *doc : nlohmann::json(), assetPath);
}
