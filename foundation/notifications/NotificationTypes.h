/*
 * Numbers the toast kinds from 0 to 41 without gaps and declares their conversions to and from
 * names and raw numbers. The numbers double as table indexes and appear in the authored JSON, so a
 * new kind goes at the end, together with its name in the table.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Every kind of toast. Values are authored in assets/notifications/notifications.json.
enum class NotificationTypes : int32_t {
    NoInternetConnection = 0,
    InvalidLogin = 1,
    AlreadyTakenEmail = 2,
    AlreadyTakenUserName = 3,
    EmptyFields = 4,
    InvalidParam = 5,
    UserNotRegistered = 6,
    LoginSuccess = 7,
    LogoutSucess = 8,
    PlayerQuit = 9,
    QuitGame = 10,
    AvatarFailed = 11,
    RankingFailed = 12,
    UnableToLogin = 13,
    NameUpdateSuccess = 14,
    NameUpdateFailed = 15,
    PlayerInactive = 16,
    JoinGuest = 17,
    NoMoney = 18,
    BoughtItem = 19,
    FriendAdded = 20,
    FriendAddError = 21,
    FriendRemoved = 22,
    LoginSuccessSSO = 23,
    UnableToLoginSSO = 24,
    MigrateSuccess = 25,
    MigrateFailed = 26,
    DailyRewardFailed = 27,
    InviteMatch = 28,
    LobbyCustomJoinRoomDenied = 29,
    LobbyJoinRoomDenied = 30,
    LobbyJoinRoomReject = 31,
    WatchedRewardedEndGame = 32,
    AvatarUpdatedSuccess = 33,
    AvatarUpdatedFailed = 34,
    HasInternetConnection = 35,
    InfoNameUpdateSuccess = 36,
    InfoNameUpdateFailed = 37,
    InfoBirthUpdateSuccess = 38,
    InfoBirthUpdateFailed = 39,
    InfoTelUpdateSuccess = 40,
    InfoTelUpdateFailed = 41,
};

// One past the last value (41 + 1). It sizes the name table and bounds the number checks, so it
// grows with each added kind.
inline constexpr int NOTIFICATION_TYPE_COUNT = 42;

// The enum name of a kind ("" for a value outside the enum).
std::string_view NotificationTypeName(NotificationTypes type);
// Gives nullopt when no kind has exactly this name.
std::optional<NotificationTypes> NotificationTypeFromName(std::string_view name);
// Gives nullopt outside 0 to 41.
std::optional<NotificationTypes> NotificationTypeFromValue(int32_t value);
