/*
 * Keeps the number of rewarded bonuses taken per time window in the preferences and turns it into
 * an offer. The end screen calls OpenWindow first, since that may reset the count, and passes the
 * result to BonusFor; CountBonus gets the same number back once a bonus is granted. Parse has to
 * keep reading what Format writes, or each screen would open a new window.
 */
#include "match/endgame/EndGameBonus.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

std::time_t EndGameBonus::Now() {
    const std::function<std::time_t()>& wall = clock;
    if (wall) return wall();
    return std::time(nullptr);
}

int EndGameBonus::BonusFor(int bonusesTaken, int coins) {
    // The count is held to 0..8 and the product is taken before the division: 3 taken and 120
    // coins give 35 * 120 / 100 = 42; 8 or more taken give 10 %, so 12.
    const int percent = 50 - 5 * std::min(std::max(bonusesTaken, 0), 8);
    return percent * coins / 100;
}

namespace {
std::optional<std::time_t> LocalTime(int year, int month, int day, int hour, int minute, int second) {
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || year < 1900 || year > 9999)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    std::tm asked = tm;
    std::time_t t = std::mktime(&tm);
    // mktime rolls 31/02 over into March: such a date does not read.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon) return std::nullopt;
    return t;
}
}  // namespace

std::optional<std::time_t> EndGameBonus::Parse(const std::string& text) {
    int a = 0, b = 0, c = 0, h = 0, m = 0, s = 0, used = 0;
    const int n = static_cast<int>(text.size());
    // %n stores how many characters were read and does not count towards the 6, so used == n turns
    // down text with anything left after the seconds.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &a, &b, &c, &h, &m, &s, &used) == 6 && used == n)
        return LocalTime(c, a, b, h, m, s);
    used = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &a, &b, &c, &used) == 3 && used == n) return LocalTime(c, a, b, 0, 0, 0);
    used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &a, &b, &c, &used) == 3 && used == n) return LocalTime(a, b, c, 0, 0, 0);
    return std::nullopt;
}

std::string EndGameBonus::Format(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &tm);
    return buffer;
}

int EndGameBonus::OpenWindow() {
    const std::time_t now = Now();
    const std::string stored = engine::Preferences::GetString(LAST_KEY, DEFAULT_LAST);
    auto start = Parse(stored);
    if (!start) engine::Log::Warning("[EndGame] \"" + std::string(LAST_KEY) + "\" does not read as a date; a new bonus window opens");
    // The stored start moves only here, so later screens within the 24 hours do not extend the
    // window.
    if (!start || std::difftime(now, *start) >= WINDOW_SECONDS) {
        engine::Preferences::SetString(LAST_KEY, Format(now));
        engine::Preferences::SetInt(COUNT_KEY, 0);
        engine::Preferences::Save();
    }
    return engine::Preferences::GetInt(COUNT_KEY, 0);
}

void EndGameBonus::CountBonus(int takenBefore) {
    engine::Preferences::SetInt(COUNT_KEY, takenBefore + 1);
    engine::Preferences::Save();
}
