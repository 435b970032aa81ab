/*
 * Pins down the JSON form of a question and the rules for accepting one. Writing is checked both
 * as a parsed value and as exact text, and reading through the throwing conversion as well as
 * ParseQuestion, which returns nothing and gives a reason.
 */
#include <gtest/gtest.h>

#include "match/questions/Question.h"

using namespace Norv::VornaOuQuelta::Questions;

namespace {

TEST(QuestionJsonTest, RoundTripsWithExactMemberNames) {
    Question q{"Qual é a capital do Brasil?", "Brasília", "Rio de Janeiro", "Salvador", 1};
    nlohmann::json j = q;
    // Compares parsed values, so neither member order nor white space counts here. The text
    // comparison that follows does fix the order: nlohmann::json sorts its keys, and a plain dump
    // would put Title last.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"Title":"Qual é a capital do Brasil?","Answer1":"Brasília",
        "Answer2":"Rio de Janeiro","Answer3":"Salvador","CorrectAnswerID":1})"));
    EXPECT_EQ(ToJsonText(q),
              R"({"Title":"Qual é a capital do Brasil?","Answer1":"Brasília","Answer2":"Rio de Janeiro","Answer3":"Salvador","CorrectAnswerID":1})");
    Question back = j.get<Question>();
    EXPECT_EQ(back.Title, q.Title);
    EXPECT_EQ(back.Answer3, q.Answer3);
    EXPECT_EQ(back.CorrectAnswerID, 1);
    auto parsed = ParseQuestion(ToJsonText(q));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Answer1, "Brasília");
    // The direct conversion throws when members are missing, unlike ParseQuestion, so it does not
    // suit unchecked input.
    EXPECT_THROW((void)nlohmann::json::parse(R"({"Title":"x"})").get<Question>(), nlohmann::json::exception);
}

TEST(QuestionJsonTest, CorrectAnswerIdCountsFromOne) {
    auto q = ParseQuestion(R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":2})");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->CorrectAnswerID, 2);  // Answer2 is the right option
}

TEST(QuestionJsonTest, ParseRejectsWhatTheRulesCannotShow) {
    // `reason` is compared as a whole, so rewording a message in the parser breaks these cases.
    struct Case {
        const char* body;
        const char* reason;
    };
    // The large numbers guard against narrowing: 4294967297 is 2^32 + 1 and would turn into a
    // valid 1 if cut to 32 bits. 18446744073709551615 does not fit a signed 64-bit integer and is
    // reported as the largest one that does, not as -1. In the same way 2.5 must not be truncated
    // to 2, and an answer of only white space counts as empty.
    const Case cases[] = {
        {"", "not JSON"},
        {"<html><body>404 Not Found</body></html>", "not JSON"},
        {R"({"Title":"T","Answer1":"a")", "not JSON"},
        {R"(["T","a","b","c",1])", "not a JSON object"},
        {R"("just text")", "not a JSON object"},
        {R"({"Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":1})", "missing Title"},
        {R"({"Title":"T","Answer1":"a","Answer3":"c","CorrectAnswerID":1})", "missing Answer2"},
        {R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c"})", "missing CorrectAnswerID"},
        {R"({"Title":"","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":1})", "empty Title"},
        {R"({"Title":"T","Answer1":"a","Answer2":" \t","Answer3":"c","CorrectAnswerID":1})", "empty Answer2"},
        {R"({"Title":null,"Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":1})", "Title is not a text"},
        {R"({"Title":"T","Answer1":3,"Answer2":"b","Answer3":"c","CorrectAnswerID":1})", "Answer1 is not a text"},
        {R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":0})", "CorrectAnswerID 0 outside 1-3"},
        {R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":4})", "CorrectAnswerID 4 outside 1-3"},
        {R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":-1})", "CorrectAnswerID -1 outside 1-3"},
        {R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":4294967297})",
         "CorrectAnswerID 4294967297 outside 1-3"},
        {R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":18446744073709551615})",
         "CorrectAnswerID 9223372036854775807 outside 1-3"},
        {R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":"2"})", "CorrectAnswerID is not an integer"},
        {R"({"Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":2.5})", "CorrectAnswerID is not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // New for each case, so a reason left from the one before cannot pass for this one.
        std::string why;
        EXPECT_FALSE(ParseQuestion(c.body, &why));
        EXPECT_EQ(why, c.reason);
    }
}

TEST(QuestionJsonTest, ExtraMembersAreIgnored) {
    // Unknown members are tolerated in an answer, while the bank test insists on exactly five per
    // entry.
    auto q = ParseQuestion(R"({"_id":"abc","Title":"T","Answer1":"a","Answer2":"b","Answer3":"c","CorrectAnswerID":3,"Level":2})");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->CorrectAnswerID, 3);
}

TEST(QuestionJsonTest, DefaultQuestionIsNotValid) {
    // The default CorrectAnswerID of 0 lies outside 1-3, so a question nobody filled in cannot
    // pass as valid.
    Question q;
    EXPECT_EQ(q.CorrectAnswerID, 0);
    EXPECT_FALSE(IsValidQuestion(q));
}

}  // namespace
