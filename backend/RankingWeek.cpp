/*
 * Turns wall-clock dates into plain second counts and back, so that weekday lookup, the weekly
 * reset and the week test become integer arithmetic. Seconds and FromSeconds are inverses built on
 * a day-number conversion in each direction. NextResetTarget steps through days with them, and
 * InWeekBefore compares a parsed or current time with the target it gives. Nothing here knows of
 * time zones, so values compared must come from the same wall clock.
 */
#include "backend/RankingWeek.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace RankingWeek {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the previous year, which puts the leap day at the
    // end of the year. 2000-03-01 thus gives era 5 and zero for yoe, doy and doe: 5 * 146097 -
    // 719468 = 11017.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}
// Undoes DaysFromCivil with the same March-based year; the last line adds the year back for
// January and February.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}
// Rounds down where plain division rounds toward zero. For -1 second this gives day -1, which
// leaves 86399 seconds, 23:59:59 on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int D[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : D[m - 1];
}
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

int64_t LocalDateTime::Seconds() const {
    return DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t s) {
    LocalDateTime t;
    int64_t days = FloorDiv(s, 86400);
    int64_t rest = s - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    return t;
}

DayOfWeek LocalDateTime::Weekday() const {
    // The + 7 lifts the negative remainder of days before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3,
    // Wednesday.
    int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    // 1970-01-01 was a Thursday.
    int64_t w = (days % 7 + 7 + 4) % 7;
    return DayOfWeek(int(w));
}

std::string LocalDateTime::ToInvariantString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

LocalDateTime LocalDateTime::Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DayOfWeek ParseDayOfWeek(const std::string& text) {
    static const char* NAMES[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    std::string t = Trim(text);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (int i = 0; i < 7; ++i)
        if (t == NAMES[i]) return DayOfWeek(i);
    // Only a single digit counts as a number, so "10" falls through to Sunday.
    if (t.size() == 1 && t[0] >= '0' && t[0] <= '6') return DayOfWeek(t[0] - '0');
    return DayOfWeek::Sunday;
}

std::optional<LocalDateTime> ParseInvariant(const std::string& raw) {
    std::string text = Trim(raw);
    LocalDateTime t;
    int used = 0;
    char sep = 0;
    bool dateOk = false;
    // On "2024-05-06" this reads 20 as the month and stops at the missing slash; the second
    // pattern then overwrites all three fields. %n stores the length read and is not counted in
    // the result, hence 3.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &t.month, &t.day, &t.year, &used) == 3) dateOk = true;
    else if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &t.year, &t.month, &t.day, &used) == 3) dateOk = true;
    if (!dateOk) return std::nullopt;
    std::string rest = text.substr(size_t(used));
    if (!rest.empty()) {
        int used2 = 0;
        sep = rest[0];
        // The length check refuses text after the seconds. With no time part at all the fields
        // stay at midnight.
        if ((sep != ' ' && sep != 'T') ||
            std::sscanf(rest.c_str() + 1, "%2d:%2d:%2d%n", &t.hour, &t.minute, &t.second, &used2) != 3 ||
            size_t(used2) + 1 != rest.size())
            return std::nullopt;
    }
    // The month is checked before DaysIn, which uses it as an array index.
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) ||
        t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

LocalDateTime NextResetTarget(const LocalDateTime& now, DayOfWeek reset) {
    LocalDateTime target = now;
    for (int i = 0; i < 7; ++i) {
        // Seven consecutive days hold every weekday once, so the loop finds a match. On the reset
        // day at 22:00 the target is 21:00 that same day, already past.
        LocalDateTime day = LocalDateTime::FromSeconds(now.Seconds() + int64_t(i) * 86400);
        if (day.Weekday() == reset) {
            target = day;
            target.hour = RESET_HOUR;
            target.minute = 0;
            target.second = 0;
            break;
        }
    }
    return target;
}

bool InWeekBefore(const LocalDateTime& last, const LocalDateTime& target) {
    int64_t l = last.Seconds(), t = target.Seconds();
    // Both ends are excluded: a time exactly at the target, or exactly seven days before it, is
    // outside.
    return l > t - 7 * 86400 && l < t;
}

}  // namespace RankingWeek
