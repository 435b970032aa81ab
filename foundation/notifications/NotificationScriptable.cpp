#include "foundation/notifications/NotificationScriptable.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

void Refuse(const std::string& assetPath, size_t index, const std::string& why) {
    engine::Log::Error("[Notification] " + assetPath + " entry " + std::to_string(index) + " left out: " + why);
}

bool ReadColor(const nlohmann::json& j, Color32& out) {
    if (!j.is_array() || j.size() != 4) return false;
    uint8_t bytes[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!j[i].is_number_integer()) return false;
        auto v = j[i].get<int64_t>();
        if (v < 0 || v > 255) return false;
        bytes[i] = static_cast<uint8_t>(v);
    }
    out = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

}  // namespace

NotificationDictionary LoadNotificationDictionary(const std::string& assetPath) {
    NotificationDictionary dictionary;
    auto doc = engine::Resources::LoadJson(assetPath);
    if (!doc || !doc->is_array()) {
        engine::Log::Error("[Notification] Could not read the toasts from " + assetPath);
        return dictionary;
    }
    for (size_t i = 0; i < doc->size(); ++i) {
        const auto& e = (*doc)[i];
        if (!e.is_object()) {
            Refuse(assetPath, i, "not an object");
            continue;
        }
        auto name = e.value("type", std::string());
        auto type = NotificationTypeFromName(name);
        if (!type) {
            Refuse(assetPath, i, "unknown type \"" + name + "\"");
            continue;
        }
        if (auto v = e.find("value"); v != e.end() && (!v->is_number_integer() || v->get<int64_t>() != int64_t(*type))) {
            Refuse(assetPath, i, "value does not match " + name);
            continue;
        }
        NotificationScriptable s;
        if (auto t = e.find("notificationText"); t == e.end() || !t->is_string()) {
            Refuse(assetPath, i, "no text");
            continue;
        } else {
            s.notificationText = t->get<std::string>();
        }
        if (auto c = e.find("notificationColor"); c != e.end() && !ReadColor(*c, s.notificationColor)) {
            Refuse(assetPath, i, "colour is not four bytes");
            continue;
        }
        if (auto d = e.find("duration"); d != e.end()) {
            if (!d->is_number() || !std::isfinite(d->get<double>()) || d->get<double>() < 0) {
                Refuse(assetPath, i, "duration is not a number of seconds");
                continue;
            }
            s.duration = d->get<float>();
        }
        if (!dictionary.emplace(*type, std::move(s)).second) Refuse(assetPath, i, "second entry for " + name);
    }
    return dictionary;
}
