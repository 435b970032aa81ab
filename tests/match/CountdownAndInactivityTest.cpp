/*
 * Runs a quiz on simulated time to pin down the 32-second answer limit and what repeated time-outs
 * do to the match. A test loads the scene with StartQuiz, moves the clock with StepSeconds, and
 * reads what the fake header, the bus recorder and the fake services collected. The inactivity
 * tests chain helpers that each play one turn, so the helpers have to be called in the order in
 * which the turn alternates.
 */
#include <gtest/gtest.h>

#include "tests/match/MatchFixture.h"

using namespace matchtest;

TEST_F(MatchTest, CountdownShowsThirtyAtOnceZeroTwiceAndTimesOutAtThirtyTwo) {
    StartQuiz();
    const double start = header->shown.front().at;
    EXPECT_EQ(header->shown.front().value, 30.f);
    StepSeconds(31.95);
    EXPECT_TRUE(recorder->results.empty());
    ASSERT_EQ(header->shown.size(), 32u);
    // One entry per second: index 0 shows 30, index 30 shows 0, and index 31 shows 0 again because
    // 30 - 31 is held at 0.
    for (size_t i = 0; i < header->shown.size(); ++i) {
        EXPECT_EQ(header->shown[i].value, float(std::max(30 - int(i), 0))) << i;
        EXPECT_NEAR(header->shown[i].at - start, double(i), 0.02) << i;
    }
    StepSeconds(0.1);
    ASSERT_EQ(recorder->results.size(), 1u);
    EXPECT_EQ(recorder->results[0].result, Result::TimeUp);
    EXPECT_EQ(recorder->results[0].TeamColor, TeamColor::Azul);
    EXPECT_FALSE(recorder->results[0].question.has_value());
    EXPECT_EQ(Points(TeamColor::Azul), 0);
    EXPECT_FALSE(quiz->IsCountingDown());
}

TEST_F(MatchTest, CountdownIsFrozenAtTimeScaleZero) {
    StartQuiz();
    StepSeconds(5.0);
    const size_t shown = header->shown.size();
    engine::Time::SetTimeScale(0);
    StepSeconds(100);
    EXPECT_EQ(header->shown.size(), shown);
    EXPECT_TRUE(recorder->results.empty());
    engine::Time::SetTimeScale(1);
    // 5 s before the freeze plus 27.1 s after it make 32.1 s, just past the limit; the 100 s at
    // scale zero add nothing.
    StepSeconds(27.1);
    EXPECT_EQ(recorder->results.size(), 1u);
}

TEST_F(MatchTest, ARightAnswerWhenTheDisplayShowsZeroStillCounts) {
    StartQuiz();
    // At 31.5 s the second zero is up but the limit has not passed, so the click still earns 50 on
    // top of the starting 200.
    StepSeconds(31.5);
    EXPECT_EQ(header->shown.back().value, 0.f);
    Click(2);
    ASSERT_EQ(recorder->results.size(), 1u);
    EXPECT_EQ(recorder->results[0].result, Result::Correct);
    EXPECT_EQ(Points(TeamColor::Azul), 250);
    StepSeconds(2);
    EXPECT_EQ(recorder->results.size(), 1u);  // no late time-out
}

TEST_F(MatchTest, AnAnswerStopsTheCountdownAndEveryPassRestartsItFromThirty) {
    StartQuiz();
    StepSeconds(20);
    Pass();
    StepSeconds(20);  // 40 s since the question, 20 since the pass
    EXPECT_TRUE(recorder->results.size() == 1 && recorder->results[0].result == Result::Vorna);
    StepSeconds(12.1);
    EXPECT_EQ(recorder->results.back().result, Result::TimeUp);
    EXPECT_EQ(recorder->results.back().TeamColor, TeamColor::Amarelo);
}

class InactivityTest : public MatchTest {
protected:
    // Plays one Azul turn without a click: past the limit, past the banner's delay, then on to the
    // next question, where Amarelo is on turn.
    void BlueTimesOut() {
        ASSERT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Azul);
        StepSeconds(32.05);
        StepSeconds(HeadlessAnswerBanner::TIME_UP_DELAY);
        NextQuestion();
    }
    void YellowWrong() {
        ASSERT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Amarelo);
        // Answer 1 is wrong for the fake question (2 is right), so the turn passes to Azul.
        Click(1);
        NextQuestion();
    }
    void BlueWrong() {
        ASSERT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Azul);
        Click(1);
        NextQuestion();
    }
};

TEST_F(InactivityTest, TwoBlueTimeOutsWithoutABlueTapEndTheMatchAsAWalkOver) {
    StartQuiz();
    BlueTimesOut();
    EXPECT_EQ(services->endTransitions, 0);
    YellowWrong();  // a tap of yellow does not clear blue's mark
    BlueTimesOut();
    EXPECT_EQ(services->endTransitions, 1);
    EXPECT_FALSE(controllerObject->GetVictory());
    EXPECT_EQ(services->toasts, std::vector<std::string>{"PlayerInactive"});
}

TEST_F(InactivityTest, ABlueTapBetweenTheTimeOutsClearsTheMark) {
    StartQuiz();
    BlueTimesOut();
    YellowWrong();
    BlueWrong();
    YellowWrong();
    BlueTimesOut();
    // Azul's own click wiped the first mark, so this time-out counts as a first one again and just
    // leaves a mark.
    EXPECT_EQ(services->endTransitions, 0);
    EXPECT_TRUE(GameManager::Inativity[TeamColor::Azul]);
}

TEST_F(InactivityTest, TwoTimeOutsOfTheBotDoNothing) {
    StartQuiz({}, TeamColor::Amarelo);
    // Stepped by hand because BlueTimesOut asserts that Azul is on turn.
    StepSeconds(32.05 + HeadlessAnswerBanner::TIME_UP_DELAY);
    NextQuestion();
    BlueWrong();
    ASSERT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Amarelo);
    StepSeconds(32.05);
    EXPECT_EQ(services->endTransitions, 0);
    EXPECT_TRUE(services->toasts.empty());
}

TEST_F(InactivityTest, MarksDoNotCarryIntoTheNextMatch) {
    StartQuiz();
    BlueTimesOut();  // one mark left at the end of the first match
    EXPECT_TRUE(GameManager::Inativity[TeamColor::Azul]);
    StartQuiz();  // a new match in the same run
    EXPECT_FALSE(GameManager::Inativity[TeamColor::Azul]);
    BlueTimesOut();
    EXPECT_EQ(services->endTransitions, 0);
}
