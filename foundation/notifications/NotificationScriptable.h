#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "foundation/notifications/NotificationTypes.h"

// An 8-bit RGBA colour as authored.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    engine::Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// One authored toast. The manager queues copies, so changing a queued toast never changes
// the authored one.
struct NotificationScriptable {
    // "{1}" is the slot for a player's name.
    std::string notificationText;
    Color32 notificationColor{207, 0, 65, 255};
    // Seconds the toast stays in place.
    float duration = 1.5f;
    // Run when the toast is tapped; empty in authored toasts.
    engine::Delegate<void()> onClick;
};

using NotificationDictionary = std::map<NotificationTypes, NotificationScriptable>;

// Reads the authored toasts: a JSON array of {type, value, notificationText,
// notificationColor [r, g, b, a], duration}. A broken entry is logged and left out.
NotificationDictionary LoadNotificationDictionary(const std::string& assetPath = "notifications/notifications.json");
// The same from a parsed document; `assetPath` names it in log lines.
NotificationDictionary NotificationDictionaryFromJson(const nlohmann::json& doc, const std::string& assetPath);
