#include "match/bots/QuestionsBotController.h"

#include "engine/core/Random.h"
#include "match/bots/IQuestionUI.h"
#include "match/events/BusHandlers.h"
#include "match/state/SinglePlayerManager.h"

namespace {
bool IsPieRound() { return SinglePlayerManager::Info && SinglePlayerManager::Info->Mode == GameMode::TortaNaCara; }
}  // namespace

// The connections are tracked, so disabling the bot ends all of them.
void QuestionsBotController::OnEnable() {
    Track(ConnectBus(this, &QuestionsBotController::OnQuestionStartLoading));
    Track(ConnectBus(this, &QuestionsBotController::StartTurn));
}

void QuestionsBotController::Start() {
    if (IsPieRound()) Track(ConnectBus(this, &QuestionsBotController::OnQuestionLoaded));
}

void QuestionsBotController::OnQuestionStartLoading(const QuestionEvents::QuestionStartLoading& e) {
    isQuestionLoaded = e.Loaded;
}

void QuestionsBotController::OnQuestionLoaded(const QuestionEvents::QuestionLoaded&) {
    StopPressing();
    pressingButton = StartCoroutine(PressButtonRoutine());
}

void QuestionsBotController::StartTurn(const QuestionEvents::SingleChangeTurn& e) {
    if (!e.Turn) return;
    // In the pie round a turn event means a side pressed the buzzer: never press after that.
    if (IsPieRound()) StopPressing();
    if (e.Turn->currentTeam != _color) return;
    // A stopped routine does not stop the one it awaits, so the decision is stopped on its own.
    if (c_startingTurn.IsRunning()) StopCoroutine(c_startingTurn);
    if (c_deciding.IsRunning()) StopCoroutine(c_deciding);
    c_startingTurn = StartCoroutine(TurnRoutine());
}

engine::Routine QuestionsBotController::TurnRoutine() {
    co_await engine::WaitUntil([this] { return isQuestionLoaded; });
    StopPressing();
    if (!_behaviour) {
        engine::Log::Error("[Bot] quiz bot without a behaviour");
        co_return;
    }
    c_deciding = StartCoroutine(_behaviour->Choose(_clickedTime));
    co_await c_deciding;
}

engine::Routine QuestionsBotController::PressButtonRoutine() {
    _clickedTime = engine::Random::Range(3.f, 6.f);
    const double pressAt = engine::Time::UnscaledTime() + _clickedTime;
    // Ends early once any side has pressed for this question.
    co_await engine::WaitUntil([this, pressAt] {
        auto* ui = FindQuestionUI();
        return (ui && ui->HasAnswerBeenPressed()) || engine::Time::UnscaledTime() >= pressAt;
    });
    auto* ui = FindQuestionUI();
    if (!ui || ui->HasAnswerBeenPressed() || !ui->IsAnswerButtonActive()) co_return;
    ui->OnAnswerClicked(_color);
}

void QuestionsBotController::StopPressing() {
    if (pressingButton.IsRunning()) StopCoroutine(pressingButton);
    pressingButton = {};
}

IQuestionUI* QuestionsBotController::FindQuestionUI() const { return dynamic_cast<IQuestionUI*>(_questionUI.Get()); }
