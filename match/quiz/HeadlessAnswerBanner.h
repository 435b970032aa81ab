#pragma once
#include "engine/core/Engine.h"
#include "match/events/QuestionEvents.h"
#include "match/state/GameMode.h"

// Stand-in for the answer banner and the pie panel while the question screens do not exist
// (headless runs, tests): it ends each question the way they do. Pass round: a right or wrong
// answer ends it at once (the turn changes after a wrong one), a time-out after the banner's
// 1.2 s. Pie round: an answer ends it after the panel's delay keeping the turn, a time-out
// at once handing it over.
class HeadlessAnswerBanner : public engine::Component {
public:
    static constexpr double TIME_UP_DELAY = 1.2;
    static constexpr double PIE_PANEL_DELAY = 3.0;

    GameMode mode = GameMode::VornaOuQuelta;

    void OnQuestionResult(const QuestionEvents::QuestionResult& e);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FinishAfter(double realSeconds, bool changeTurn);
};
