/*
 * Answers question results on the bus with the QuestionFeedbacks record that makes
 * QuestionController count and finish a question, either at once or through a real-time routine,
 * as mode and result decide.
 */
#include "match/quiz/HeadlessAnswerBanner.h"

#include "match/events/BusHandlers.h"

using Result = QuestionEvents::QuestionResult::Result;

void HeadlessAnswerBanner::OnEnable() { SubscribeBus(this, &HeadlessAnswerBanner::OnQuestionResult); }
void HeadlessAnswerBanner::OnDisable() { UnsubscribeBus(this, &HeadlessAnswerBanner::OnQuestionResult); }

void HeadlessAnswerBanner::OnQuestionResult(const QuestionEvents::QuestionResult& e) {
    const bool pie = mode == GameMode::TortaNaCara;
    switch (e.result) {
        case Result::Correct:
        case Result::Wrong:
            if (pie) StartCoroutine(FinishAfter(PIE_PANEL_DELAY, false));
            else PublishBus(QuestionEvents::QuestionFeedbacks(false, e.result == Result::Wrong));
            break;
        case Result::TimeUp:
            if (pie) PublishBus(QuestionEvents::QuestionFeedbacks(false, true));
            else StartCoroutine(FinishAfter(TIME_UP_DELAY, true));
            break;
        // Vorna, Quelta and Paga results pass the question on or lead to a minigame, so they must
        // not end it here.
        default: break;
    }
}

engine::Routine HeadlessAnswerBanner::FinishAfter(double realSeconds, bool changeTurn) {
    co_await engine::WaitForSecondsRealtime(realSeconds);
    PublishBus(QuestionEvents::QuestionFeedbacks(false, changeTurn));
}
