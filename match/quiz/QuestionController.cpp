/*
 * Runs a round of questions as a loop driven by bus records. LoadNextQuestion asks the source,
 * OnQuestionArrived starts the countdown, and a click, a skip or the time-out settles points and
 * publishes a QuestionResult. The loop goes on only when a QuestionFeedbacks record comes back: it
 * counts the question, and FinishQuestion loads the next one or ends the round. Points and turn
 * live in SinglePlayerManager, while this class keeps the question, the count, the lock and the
 * countdown.
 */
#include "foundation/scenes/SceneNames.h"
#include "match/quiz/QuestionController.h"

#include <algorithm>

#include "backend/Controller.h"
#include "engine/core/Random.h"
#include "match/events/BusHandlers.h"
#include "match/quiz/IGameplayHeader.h"
#include "match/services/MatchServices.h"
#include "match/state/SinglePlayerManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Norv::VornaOuQuelta::Questions::Question;
using Result = QuestionEvents::QuestionResult::Result;

namespace {
void ClearMarkOfSideInTurn() { GameManager::SetInativity(SinglePlayerManager::GetCurrentTeam(), false, {}); }
}  // namespace

// The fallback covers a readable number that is too small as well as a missing one. With minimum 1
// a quota of 0 is replaced, while with minimum 0 an interstitial frequency of 0 is accepted and
// turns the interstitials off.
int QuestionController::ReadRoundSetting(const std::string& key, int fallback, int minimum) {
    auto value = Controller::GetIntSetting(key);
    if (value && *value >= minimum) return *value;
    auto it = Controller::Settings->find(key);
    engine::Log::Warning("[Settings] " + key + (it == Controller::Settings->end() ? " missing" : " invalid: \"" + it->second + "\"") +
                         "; using " + std::to_string(fallback));
    return fallback;
}

// Goes by the mode stored in the match state, not by this component's own field. In the pass round
// the value grows with each pass: 50, then 100, then 200; another mode gives 1, and a missing
// match state gives 0.
int QuestionController::QuestionScore() const {
    if (!SinglePlayerManager::Info) return 0;
    if (SinglePlayerManager::Info->Mode != GameMode::VornaOuQuelta) return 1;
    switch (SinglePlayerManager::GetState()) {
        case GameState::Vorna: return 50;
        case GameState::Quelta: return 100;
        case GameState::Paga:
        case GameState::Minigame: return 200;
    }
    return 0;
}

// The mode has to reach the match state before Start loads the first question, because
// QuestionScore and LoadNextQuestion read it from there.
void QuestionController::Awake() {
    if (SinglePlayerManager::Info) SinglePlayerManager::Info->Mode = mode;
    else engine::Log::Error("[Quiz] the single-player match state is not built");
}

void QuestionController::OnEnable() {
    SubscribeBus(this, &QuestionController::OnQuestionClicked);
    SubscribeBus(this, &QuestionController::OnQuestionFeedbacks);
    SubscribeBus(this, &QuestionController::OnSkipQuestionClicked);
    SubscribeBus(this, &QuestionController::OnMiniGameStarted);
    SubscribeBus(this, &QuestionController::OnMiniGameFinished);
    SubscribeBus(this, &QuestionController::OnTimeOutDisconnect);
    SubscribeBus(this, &QuestionController::OnSingleChangeTurn);
}

// Mirrors the list in OnEnable; a handler added to one must be added to the other, or it would
// stay subscribed while the component is disabled.
void QuestionController::OnDisable() {
    UnsubscribeBus(this, &QuestionController::OnQuestionClicked);
    UnsubscribeBus(this, &QuestionController::OnQuestionFeedbacks);
    UnsubscribeBus(this, &QuestionController::OnSkipQuestionClicked);
    UnsubscribeBus(this, &QuestionController::OnMiniGameStarted);
    UnsubscribeBus(this, &QuestionController::OnMiniGameFinished);
    UnsubscribeBus(this, &QuestionController::OnTimeOutDisconnect);
    UnsubscribeBus(this, &QuestionController::OnSingleChangeTurn);
}

// Ignored in the pass round, where turn records also come from loading and skipping, and before
// the first question has arrived.
void QuestionController::OnSingleChangeTurn(const QuestionEvents::SingleChangeTurn&) {
    if (!IsPassRound() && m_questions) buzzerTaken = true;
}

void QuestionController::Start() {
    auto& services = Context().Services();
    if (mode == GameMode::TortaNaCara) {
        services.PlayMusic("Music_Torta");
        questionsToAnswer = ReadRoundSetting("QuantityTortaCara", DEFAULT_QUANTITY_TORTA_CARA, 1);
        services.PrepareReview();
    } else {
        services.PlayMusic("Music_VornaOuQuelta");
        questionsToAnswer = ReadRoundSetting("QuantityVornaQuelta", DEFAULT_QUANTITY_VORNA_QUELTA, 1);
    }
    m_totalQuestions = 0;
    // The bot is optional, and is set up before the first request so that it is ready when the
    // question arrives.
    if (auto* bot = Bot.Get())
        bot->InitializeBot(std::make_shared<NormalGameBot>(), TeamColor::Amarelo, BotControllerBase::GetBotName(),
                           BotControllerBase::GetAvatarEquips());
    LoadNextQuestion(SinglePlayerManager::GetCurrentTeam());
}

// The side matters only in the pass round, where it opens the question at the Vorna state. In the
// pie round no turn record goes out here, which lets OnSingleChangeTurn read one as a buzzer
// press.
void QuestionController::LoadNextQuestion(TeamColor side) {
    if (SinglePlayerManager::Info && SinglePlayerManager::Info->Mode == GameMode::VornaOuQuelta)
        PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(side, GameState::Vorna)));
    PublishBus(QuestionEvents::QuestionStartLoading(false));
    if (!questionSource) {
        engine::Log::Error("[Quiz] no question source");
        return;
    }
    // A newer request makes older answers stale: if request 5 is made while 4 is open, the answer
    // to 4 finds 4 != 5 and is dropped. The Ref covers the controller being destroyed in the
    // meantime.
    const unsigned serial = ++requestSerial;
    engine::Ref<QuestionController> self(this);
    questionSource->RequestQuestion([self, serial](const Question& q) {
        auto* me = self.Get();
        if (!me || serial != me->requestSerial) return;
        me->OnQuestionArrived(q);
    });
}

// State is set before the records go out, so a subscriber that reads CurrentQuestion gets the new
// question, and a buzzer press made in reply to QuestionLoaded is not wiped by the reset.
void QuestionController::OnQuestionArrived(const Question& q) {
    m_questions = q;
    buzzerTaken = false;
    StartCountdown();
    PublishBus(QuestionEvents::QuestionLoaded(q));
    PublishBus(QuestionEvents::QuestionStartLoading(true));
}

// Does nothing when the header is unset or does not implement IGameplayHeader.
void QuestionController::ShowTimer(int seconds) {
    if (auto* h = dynamic_cast<IGameplayHeader*>(header.Get())) h->UpdateTimer(float(seconds), float(ANSWER_TIME));
}

// Stops the old routine first; two running countdowns would each end in a time-out for the same
// question.
void QuestionController::StartCountdown() {
    StopCountdown();
    m_coroutine = StartCoroutine(Countdown());
}

void QuestionController::StopCountdown() {
    if (m_coroutine.IsRunning()) StopCoroutine(m_coroutine);
    m_coroutine = {};
}

// 30 at once, one less each second down to 0 (at 30 s), 0 once more (31 s), time-out at 32 s.
engine::Routine QuestionController::Countdown() {
    for (int elapsed = 0; elapsed <= ANSWER_TIME + 1; ++elapsed) {
        ShowTimer(std::max(ANSWER_TIME - elapsed, 0));
        co_await engine::WaitForSeconds(1);
    }
    TimeOut();
}

// Called by Countdown when it runs out. In the pass round the side in turn loses its points; in
// the pie round a point goes to the next side, but only if somebody had pressed the buzzer.
void QuestionController::TimeOut() {
    const TeamColor side = SinglePlayerManager::GetCurrentTeam();
    // The side is captured by value, so the record names who was idle here even if the turn has
    // moved on when the callback runs.
    GameManager::SetInativity(side, true, [side] { PublishBus(ConnectionEvents::SingleInativity(side)); });
    StopCountdown();
    if (IsPassRound()) SinglePlayerManager::ResetPlayerPoints(side, GameMode::VornaOuQuelta);
    // The side that took the pie question and let the time run out hands the pie over.
    else if (buzzerTaken) SinglePlayerManager::GrantPlayerPoints(SinglePlayerManager::GetNextTeam(), GameMode::TortaNaCara, 1);
    PublishBus(QuestionEvents::QuestionResult(Result::TimeUp, side, 0));
}

void QuestionController::OnQuestionClicked(const QuestionEvents::QuestionClicked& e) {
    // Done before the lock test, so a click during a minigame still clears the inactivity mark.
    ClearMarkOfSideInTurn();
    if (lockQuestions) return;
    if (!m_questions) {
        engine::Log::Warning("[Quiz] answer without a question on screen; ignored");
        return;
    }
    StopCountdown();
    // The bot's marker is swapped for a random id before the comparison. The id is written back
    // into the record, so the published result carries the answer actually drawn.
    if (e.AnswerID == QuestionEvents::QuestionClicked::BOT_ANSWER) e.AnswerID = engine::Random::Range(1, 4);
    engine::Log::Warning("Question answer: " + std::to_string(e.AnswerID) + " right answer:  " +
                         std::to_string(m_questions->CorrectAnswerID));
    if (e.AnswerID != m_questions->CorrectAnswerID) {
        WrongAnswer(e);
        return;
    }
    const TeamColor side = SinglePlayerManager::GetCurrentTeam();
    const int score = QuestionScore();
    SinglePlayerManager::GrantPlayerPoints(side, mode, score);
    PublishBus(QuestionEvents::QuestionResult(e, *m_questions, Result::Correct, side, score));
}

// Expects a loaded question, which OnQuestionClicked has checked. The published score is 0 in both
// rounds, since it belongs to the side that answered; the pie round's point goes to the next side.
void QuestionController::WrongAnswer(const QuestionEvents::QuestionClicked& clicked) {
    const TeamColor side = SinglePlayerManager::GetCurrentTeam();
    if (IsPassRound()) SinglePlayerManager::ResetPlayerPoints(side, GameMode::VornaOuQuelta);
    else SinglePlayerManager::GrantPlayerPoints(SinglePlayerManager::GetNextTeam(), GameMode::TortaNaCara, QuestionScore());
    PublishBus(QuestionEvents::QuestionResult(clicked, *m_questions, Result::Wrong, side, 0));
}

void QuestionController::OnSkipQuestionClicked(const QuestionEvents::SkipQuestionClicked&) {
    ClearMarkOfSideInTurn();
    if (lockQuestions) return;
    StopCountdown();
    // Read before a turn record goes out, since its subscribers may move the turn. If blue skips
    // at Vorna, yellow gets the question at Quelta; if yellow skips too, it returns to blue at
    // Paga.
    const TeamColor other = SinglePlayerManager::GetNextTeam();
    switch (SinglePlayerManager::GetState()) {
        case GameState::Vorna:
            PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(other, GameState::Quelta)));
            PublishBus(QuestionEvents::QuestionResult(Result::Vorna));
            StartCountdown();
            break;
        case GameState::Quelta:
            PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(other, GameState::Paga)));
            PublishBus(QuestionEvents::QuestionResult(Result::Quelta));
            StartCountdown();
            break;
        // Paying leads to the roulette, so unlike the two passes above this leaves the countdown
        // stopped.
        case GameState::Paga:
            PublishBus(MiniGameEvents::LoadMiniGame(true));
            PublishBus(QuestionEvents::QuestionResult(Result::Paga));
            PublishBus(QuestionEvents::PayQuestionClicked{});
            Context().Services().LoadSceneAdditive(ROULETTE_SCENE);
            break;
        case GameState::Minigame: break;
    }
}

// Only the record that hides the feedback ends a question; one that shows it is ignored.
void QuestionController::OnQuestionFeedbacks(const QuestionEvents::QuestionFeedbacks& e) {
    if (e.isVisible) return;
    // Counted at once: a penalty game reads IsLastQuestion right after its result.
    m_totalQuestions += 1;
    StartCoroutine(FinishQuestion(e.changeTurn));
}

engine::Routine QuestionController::FinishQuestion(bool changeTurn) {
    co_await engine::WaitForSeconds(FEEDBACK_DELAY);
    StopCountdown();
    auto& services = Context().Services();
    if (IsPassRound()) {
        const int every = ReadRoundSetting("FrequencyInterstitialVornaQuelta", DEFAULT_FREQUENCY_INTERSTITIAL, 0);
        // The zero test must come first, as it guards the modulo. The count already includes the
        // finished question, so a frequency of 3 asks for an interstitial after questions 3 and 6.
        if (every != 0 && m_totalQuestions % every == 0) services.RequestInterstitial(INTERSTITIAL_PLACEMENT);
    }
    // With a quota of 6, the count is 5 after the fifth question and another one loads; after the
    // sixth, 6 < 6 fails and the round ends.
    if (m_totalQuestions < questionsToAnswer) {
        LoadNextQuestion(changeTurn ? SinglePlayerManager::GetNextTeam() : SinglePlayerManager::GetCurrentTeam());
        co_return;
    }
    if (!IsPassRound()) {
        EndGame(false, {});
        co_return;
    }
    // A penalty game on the last question already started its own banner.
    if (!services.IsSceneLoaded(FAKE_FLOOR_SCENE))
        services.RoundTransition("Rodada 3/4", "Jogo do caminho!", FAKE_FLOOR_SCENE, true);
}

void QuestionController::EndGame(bool instantWin, std::function<void()> onGameEnded) {
    bool victory = instantWin;
    if (!victory) {
        // A missing record on either side counts as a victory, as does a tie: 100 to 100 wins,
        // while 100 for blue against 150 for yellow loses.
        auto blue = SinglePlayerManager::GetPlayerInfo(TeamColor::Azul);
        auto yellow = SinglePlayerManager::GetPlayerInfo(TeamColor::Amarelo);
        victory = !(blue && yellow && yellow->GetTotalPoints() > blue->GetTotalPoints());
    }
    // The same two steps as a walk-over: the victory flag, then the end transition.
    SinglePlayerManager::WO_EndGame(victory, std::move(onGameEnded));
}

void QuestionController::OnBackKey() {
    auto& services = Context().Services();
    const char* pause = Keldrun::SceneNames::Of(Keldrun::SceneName::PopUp_Pause);
    if (services.IsSceneLoaded(pause)) services.CloseModal(pause);
    else services.OpenModal(pause);
}

// Between these two records clicks and skips leave the question alone. The flag does not touch the
// countdown.
void QuestionController::OnMiniGameStarted(const MiniGameEvents::MiniGameStarted&) { lockQuestions = true; }
void QuestionController::OnMiniGameFinished(const MiniGameEvents::MiniGameFinished&) { lockQuestions = false; }
void QuestionController::OnTimeOutDisconnect(const ConnectionEvents::TimeOutDisconnect& e) {
    // The record's value is passed on as the victory flag, without comparing points.
    SinglePlayerManager::WO_EndGame(e.Value, {});
}
