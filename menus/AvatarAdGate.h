#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

// The avatar screen's interstitial: at most one every 5 minutes of local time, remembered
// under the preference LAST_AVATAR_AD in the invariant "MM/dd/yyyy HH:mm:ss" (24 h) form.
class AvatarAdGate {
public:
    static constexpr const char* LAST_AVATAR_AD = "LAST_AVATAR_AD";
    static constexpr const char* DEFAULT_LAST_AVATAR_AD = "01/01/1970";
    static constexpr const char* PLACEMENT = "Avatar";
    static constexpr int SECONDS_BETWEEN_ADS = 5 * 60;

    // Local time now (the avatar screen passes the system's; tests their own).
    using LocalClock = std::function<std::tm()>;
    static std::tm SystemLocalTime();

    // Run when the avatar is saved: asks for the "Avatar" interstitial and stores now when the
    // last one was at least 5 minutes ago (or its time does not read). True when it asked.
    static bool OnAvatarSaved(const LocalClock& now = SystemLocalTime);

    static std::string FormatTime(const std::tm& t);
    // Reads "MM/dd/yyyy HH:mm:ss" and the bare date "MM/dd/yyyy"; none for anything else.
    static std::optional<std::tm> ParseTime(const std::string& text);
};
