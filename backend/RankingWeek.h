#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Dates and the weekly reset of the ranking, in local civil time (no time zone arithmetic:
// every value is the wall clock as the player sees it).
namespace RankingWeek {

enum class DayOfWeek : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // Seconds since 1970-01-01 00:00:00 of the same wall clock.
    int64_t Seconds() const;
    static LocalDateTime FromSeconds(int64_t seconds);
    DayOfWeek Weekday() const;
    // The invariant culture's text: "MM/dd/yyyy HH:mm:ss".
    std::string ToInvariantString() const;
    static LocalDateTime Now();
};

// The reset hour of the weekly ranking.
inline constexpr int RESET_HOUR = 21;

// A weekday by English name (any case, spaces around ignored) or number 0-6 (0 Sunday);
// anything else is Sunday.
DayOfWeek ParseDayOfWeek(const std::string& text);
// "MM/dd/yyyy[ HH:mm:ss]" (invariant culture) or "yyyy-MM-dd[ HH:mm:ss]" (or with a 'T');
// nothing when the text is neither or names no real date.
std::optional<LocalDateTime> ParseInvariant(const std::string& text);
// The reset at 21:00:00 of the first day from today on (today included, whatever the hour)
// that falls on `reset`.
LocalDateTime NextResetTarget(const LocalDateTime& now, DayOfWeek reset);
// Whether `last` lies inside the week that ends at `target` (after target - 7 days, before target).
bool InWeekBefore(const LocalDateTime& last, const LocalDateTime& target);

}  // namespace RankingWeek
