#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "foundation/framework/EngineScoped.h"

// The rewarded bonus of the end screen: a 24-hour window opened by the first bonus screen in
// it ("LastDoublePrize", local time as "MM/dd/yyyy HH:mm:ss") and the bonuses taken in it
// ("ContDoublePrize"). The first bonus of a window is half of the match's coins, each later
// one 5 points of percentage less, never below 10 %.
class EndGameBonus {
public:
    static constexpr const char* LAST_KEY = "LastDoublePrize";
    static constexpr const char* COUNT_KEY = "ContDoublePrize";
    static constexpr const char* DEFAULT_LAST = "2000-01-01";
    static constexpr long WINDOW_SECONDS = 24 * 3600;

    // The wall clock (local time is derived from it); unset reads the system's.
    static inline Keldrun::EngineStatic<EndGameBonus, std::function<std::time_t()>> clock;
    static std::time_t Now();

    // p = 50 - 5 * min(max(c, 0), 8); bonus = p * coins / 100 in whole numbers.
    static int BonusFor(int bonusesTaken, int coins);
    // The written form and the default's date-only form ("2000-01-01", "01/05/2026"); none
    // for anything else.
    static std::optional<std::time_t> Parse(const std::string& text);
    static std::string Format(std::time_t t);
    // Opens a new window when 24 hours or more went by since the stored start (or the start
    // does not read), saves, and gives the bonuses taken in the current window.
    static int OpenWindow();
    // One more bonus taken: `takenBefore` + 1 (what the screen read when it opened).
    static void CountBonus(int takenBefore);
};
