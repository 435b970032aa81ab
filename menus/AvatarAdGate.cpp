/*
 * Limits how often saving the avatar asks for an interstitial. OnAvatarSaved reads the stored
 * time, compares it with the clock through Seconds, and on success requests the ad and stores the
 * new time. FormatTime and ParseTime have to agree on the text form, since what one writes the
 * other reads at the next save.
 */
#include "menus/AvatarAdGate.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "foundation/ads/AdManagerStruct.h"

namespace {
// Seconds since 1970 of a civil date and time, as written (no time zone: both ends are local).
long long Seconds(const std::tm& t) {
    long long y = t.tm_year + 1900;
    const long long m = t.tm_mon + 1;
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the end.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.tm_mday - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years. For 1 January 1970: era 4, doe 135080, and 584388
    // + 135080 - 719468 = 0.
    const long long days = era * 146097 + doe - 719468;
    return days * 86400 + t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}
}  // namespace

std::tm AvatarAdGate::SystemLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string AvatarAdGate::FormatTime(const std::tm& t) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return buf;
}

std::optional<std::tm> AvatarAdGate::ParseTime(const std::string& text) {
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra %c catches trailing text: a match would raise the count to 7 and the string is
    // refused.
    const bool full = text.size() == 19 && std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) == 6;
    const bool date = !full && text.size() == 10 && std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &mo, &d, &y, &tail) == 3;
    if (!full && !date) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || y < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

bool AvatarAdGate::OnAvatarSaved(const LocalClock& now) {
    const std::tm current = now ? now() : SystemLocalTime();
    const std::string stored = engine::Preferences::GetString(LAST_AVATAR_AD, DEFAULT_LAST_AVATAR_AD);
    const auto last = ParseTime(stored);
    if (!last) engine::Log::Warning("[ADS] LAST_AVATAR_AD does not read as a time; counted as long ago");
    // With 299 s since the last request this refuses; at exactly 300 s it goes on. An unreadable
    // time skips the check.
    if (last && Seconds(current) - Seconds(*last) < SECONDS_BETWEEN_ADS) return false;
    AdManagerStruct::RequestInterstitial(PLACEMENT);
    // Records the time of the request, whether or not an ad is then shown.
    engine::Preferences::SetString(LAST_AVATAR_AD, FormatTime(current));
    engine::Preferences::Save();
    return true;
}
