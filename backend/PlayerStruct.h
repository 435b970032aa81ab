#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "backend/PlayerAvatar.h"
#include "backend/PlayerPersonal.h"

// The stored player record, kept in the backend's user data under "PlayerData".
struct PlayerStruct {
    static constexpr const char* USER_DATA_KEY = "PlayerData";
    // Where a stored record that did not read is kept before anything writes over it.
    static constexpr const char* BACKUP_USER_DATA_KEY = "PlayerData_Unreadable";

    bool IsDeleted = false;
    std::optional<::PlayerAvatar> PlayerAvatar;
    int32_t PlayerMoney = 0;
    std::optional<::PlayerPersonal> PlayerPersonal;

    bool operator==(const PlayerStruct&) const = default;

    // Stored form: compact JSON with the members in this order, an absent object as null.
    // The text is stored data read back by every later version, so its shape must not drift.
    std::string ToJson() const;
    // Tolerant read: any member order, extra members ignored, missing or mistyped members keep
    // their defaults (missing avatar ids take the default ids). Empty when the text is not a
    // JSON object.
    static std::optional<PlayerStruct> FromJson(const std::string& text);
};
