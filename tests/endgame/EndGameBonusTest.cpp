/*
 * Checks the bonus amounts, the date text and the 24-hour window of EndGameBonus. The formula and
 * parsing cases need no engine, while the window cases run on the engine fixture because they go
 * through Preferences. Their clock is fixed, so a stored date has an exact age.
 */
#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "match/endgame/EndGameBonus.h"
#include "tests/support/EngineFixture.h"

namespace {

class EndGameBonusTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The lambda reads the member when called, so the clock follows any change a test makes to
        // now.
        EndGameBonus::clock = [this] { return now; };
    }
    // 2026-12-30 15:00:00 local time.
    std::time_t now = *EndGameBonus::Parse("12/30/2026 15:00:00");
};

TEST(EndGameBonusFormula, SharesOfTheCoinsByBonusesTakenInTheWindow) {
    // The share starts at half the coins and falls a twentieth per bonus down to a tenth: 120
    // gives 60, 54 and so on to 12, where it stays from the eighth on.
    const int forWin[] = {60, 54, 48, 42, 36, 30, 24, 18, 12, 12};
    const int forLoss[] = {20, 18, 16, 14, 12, 10, 8, 6, 4, 4};
    for (int c = 0; c <= 9; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(EndGameBonus::BonusFor(c, 120), forWin[c]);
        EXPECT_EQ(EndGameBonus::BonusFor(c, 40), forLoss[c]);
    }
    EXPECT_EQ(EndGameBonus::BonusFor(-1, 120), 60);  // a negative count reads as none
    EXPECT_EQ(EndGameBonus::BonusFor(-1, 40), 20);
}

TEST(EndGameBonusFormula, ReadsTheWrittenFormAndTheDateOnlyDefault) {
    struct Case {
        // The month comes first, so 30/12 is refused. A day such as 02/31 must fail, not roll over
        // into March.
        const char* text;
        bool reads;
    } cases[] = {
        {"2000-01-01", true},          {"12/30/2026 15:00:00", true}, {"12/30/2026", true},
        {"30/12/2026 15:00:00", false}, {"amanhã", false},            {"", false},
        {"12/30/2026 15:00:00 x", false}, {"02/31/2026 10:00:00", false}, {"12/30/2026 25:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EndGameBonus::Parse(c.text).has_value(), c.reads);
    }
    auto t = EndGameBonus::Parse("12/30/2026 15:04:05");
    ASSERT_TRUE(t);
    EXPECT_EQ(EndGameBonus::Format(*t), "12/30/2026 15:04:05");
}

TEST_F(EndGameBonusTest, AWindowResetsAfter24HoursAndNotBefore) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // none: never written
        int countBefore;
        bool resets;
    } cases[] = {
        {"never written (the default)", std::nullopt, 3, true},
        {"24 h old", EndGameBonus::Format(now - 24 * 3600), 3, true},
        {"23 h old", EndGameBonus::Format(now - 23 * 3600), 3, false},
        {"just opened", EndGameBonus::Format(now), 2, false},
        {"unparsable", std::string("ontem à tarde"), 5, true},
        {"date only, two days ago", std::string("12/28/2026"), 4, true},
        {"date only, this morning", std::string("12/30/2026"), 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::SetString(EndGameBonus::LAST_KEY, *c.stored);
        engine::Preferences::SetInt(EndGameBonus::COUNT_KEY, c.countBefore);
        const int taken = EndGameBonus::OpenWindow();
        // With 3 taken, a 24 h old window returns 0 and a 23 h old one still returns 3.
        EXPECT_EQ(taken, c.resets ? 0 : c.countBefore);
        const std::string last = engine::Preferences::GetString(EndGameBonus::LAST_KEY, "");
        // A reset stamps the current time. An open window keeps its text as written, even a date
        // without a time.
        if (c.resets) EXPECT_EQ(last, EndGameBonus::Format(now));
        else EXPECT_EQ(last, *c.stored);
    }
}

}  // namespace
