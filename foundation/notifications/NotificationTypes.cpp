/*
 * Converts toast kinds to names and back, and checks raw numbers before they become kinds. The
 * conversions rest on one rule: a kind's number is its index in the name table.
 */
#include "foundation/notifications/NotificationTypes.h"

#include <array>

namespace {
// Has to follow the enum's order. Too many names fail to compile, but too few leave empty names at
// the end without an error.
constexpr std::array<std::string_view, NOTIFICATION_TYPE_COUNT> NAMES = {
    "NoInternetConnection", "InvalidLogin", "AlreadyTakenEmail", "AlreadyTakenUserName", "EmptyFields",
    "InvalidParam", "UserNotRegistered", "LoginSuccess", "LogoutSucess", "PlayerQuit",
    "QuitGame", "AvatarFailed", "RankingFailed", "UnableToLogin", "NameUpdateSuccess",
    "NameUpdateFailed", "PlayerInactive", "JoinGuest", "NoMoney", "BoughtItem",
    "FriendAdded", "FriendAddError", "FriendRemoved", "LoginSuccessSSO", "UnableToLoginSSO",
    "MigrateSuccess", "MigrateFailed", "DailyRewardFailed", "InviteMatch", "LobbyCustomJoinRoomDenied",
    "LobbyJoinRoomDenied", "LobbyJoinRoomReject", "WatchedRewardedEndGame", "AvatarUpdatedSuccess",
    "AvatarUpdatedFailed", "HasInternetConnection", "InfoNameUpdateSuccess", "InfoNameUpdateFailed",
    "InfoBirthUpdateSuccess", "InfoBirthUpdateFailed", "InfoTelUpdateSuccess", "InfoTelUpdateFailed",
};
}  // namespace

std::string_view NotificationTypeName(NotificationTypes type) {
    auto i = static_cast<int32_t>(type);
    // An enum variable can hold a number outside its named values, so the range is checked before
    // indexing.
    return i >= 0 && i < NOTIFICATION_TYPE_COUNT ? NAMES[size_t(i)] : std::string_view{};
}

// Exact, case-sensitive match: "LogoutSucess" is found only in that spelling.
std::optional<NotificationTypes> NotificationTypeFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<NotificationTypes>(i);
    return std::nullopt;
}

// 41 is the last number accepted; 42 and -1 give nullopt.
std::optional<NotificationTypes> NotificationTypeFromValue(int32_t value) {
    if (value < 0 || value >= NOTIFICATION_TYPE_COUNT) return std::nullopt;
    return static_cast<NotificationTypes>(value);
}
