/*
 * Checks the shipped question bank entry by entry with the same parser the other tests use, then
 * looks at how the right answers are spread.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "match/questions/Question.h"

using namespace Norv::VornaOuQuelta::Questions;

namespace {

TEST(QuestionBankTest, EveryEntryIsAValidQuestionAndPositionsAreEven) {
    auto text = engine::Resources::LoadText("questions/bank.json");
    ASSERT_TRUE(text);
    // With exceptions off, broken JSON gives a discarded value, which the array check below
    // rejects.
    auto bank = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(bank.is_array());
    ASSERT_GE(bank.size(), 200u);

    // Indexed directly by CorrectAnswerID, so slot 0 stays unused. ParseQuestion has already
    // refused anything outside 1-3 when the count is raised.
    int perPosition[4] = {};
    std::set<std::string> titles;
    for (size_t i = 0; i < bank.size(); ++i) {
        const auto& entry = bank[i];
        SCOPED_TRACE("entry " + std::to_string(i) + ": " + entry.dump());
        ASSERT_TRUE(entry.is_object());
        EXPECT_EQ(entry.size(), 5u) << "exactly Title, Answer1..3, CorrectAnswerID";
        std::string why;
        auto q = ParseQuestion(entry.dump(), &why);
        ASSERT_TRUE(q) << why;
        EXPECT_TRUE(titles.insert(q->Title).second) << "duplicate title";
        EXPECT_EQ((std::set<std::string>{q->Answer1, q->Answer2, q->Answer3}.size()), 3u) << "options repeat";
        ++perPosition[q->CorrectAnswerID];
    }
    // The right answer sits in each position about a third of the time.
    const double third = double(bank.size()) / 3;
    for (int p = 1; p <= 3; ++p) {
        // Ten per cent either way: with 300 entries each position must hold between about 90 and
        // 110.
        EXPECT_GT(perPosition[p], third * 0.9) << "position " << p;
        EXPECT_LT(perPosition[p], third * 1.1) << "position " << p;
    }
}

}  // namespace
