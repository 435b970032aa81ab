#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "foundation/scenes/SceneNames.h"
#include "match/bots/QuestionsBotController.h"
#include "match/events/ConnectionEvents.h"
#include "match/events/MiniGameEvents.h"
#include "match/events/QuestionEvents.h"
#include "match/questions/Question.h"
#include "match/state/MatchContext.h"
#include "match/state/GameMode.h"

// The rules of the two single-player question rounds against the bot: the pass-on / pass-back
// round (VornaOuQuelta) and the pie buzzer round (TortaNaCara). Talks to screens, bot and
// minigames only through bus records, to the header only for the countdown.
class QuestionController : public engine::Component {
public:
    static constexpr int ANSWER_TIME = 30;
    static constexpr double FEEDBACK_DELAY = 2.0;
    static constexpr const char* INTERSTITIAL_PLACEMENT = Keldrun::SceneNames::Of(Keldrun::SceneName::SinglePlayer);
    static constexpr const char* ROULETTE_SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::Roleta);
    static constexpr const char* FAKE_FLOOR_SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::SinglePisos);
    // Used when a remote setting is missing or not a valid integer (a quota must be at least
    // 1, the interstitial frequency at least 0); the same values as the shipped settings file.
    static constexpr int DEFAULT_QUANTITY_VORNA_QUELTA = 6;
    static constexpr int DEFAULT_QUANTITY_TORTA_CARA = 5;
    static constexpr int DEFAULT_FREQUENCY_INTERSTITIAL = 3;

    GameMode mode = GameMode::VornaOuQuelta;
    // The gameplay header (a component implementing IGameplayHeader); optional.
    engine::Ref<engine::Component> header;
    // The yellow side's bot in this scene.
    engine::Ref<QuestionsBotController> Bot;
    // Where questions come from; set by the scene.
    // The match this round belongs to, handed over by the scene builder; unset is the current one.
    std::shared_ptr<MatchContext> context;
    MatchContext& Context() const { return context ? *context : MatchContext::Current(); }
    std::shared_ptr<Norv::VornaOuQuelta::Questions::IQuestionSource> questionSource;

    // Points of a right answer now, by the match's mode and turn state.
    int QuestionScore() const;
    bool IsLastQuestion() const { return m_totalQuestions >= questionsToAnswer; }
    // Victory = instantWin, else true unless yellow has strictly more points (a tie is a
    // victory of the local blue side).
    void EndGame(bool instantWin, std::function<void()> onGameEnded);
    // The back key toggles the pause pop-up.
    void OnBackKey();

    // A remote setting as an integer >= minimum, or the fallback (logged) when it is missing,
    // not an integer or below the minimum.
    static int ReadRoundSetting(const std::string& key, int fallback, int minimum);

    void OnQuestionClicked(const QuestionEvents::QuestionClicked& e);
    void OnQuestionFeedbacks(const QuestionEvents::QuestionFeedbacks& e);
    void OnSkipQuestionClicked(const QuestionEvents::SkipQuestionClicked& e);
    void OnMiniGameStarted(const MiniGameEvents::MiniGameStarted& e);
    void OnMiniGameFinished(const MiniGameEvents::MiniGameFinished& e);
    void OnTimeOutDisconnect(const ConnectionEvents::TimeOutDisconnect& e);
    // In the pie round the only turn record of a question is the buzzer's: a side took it.
    void OnSingleChangeTurn(const QuestionEvents::SingleChangeTurn& e);

    int TotalQuestions() const { return m_totalQuestions; }
    int QuestionsToAnswer() const { return questionsToAnswer; }
    bool LockQuestions() const { return lockQuestions; }
    bool IsCountingDown() const { return m_coroutine.IsRunning(); }
    const std::optional<Norv::VornaOuQuelta::Questions::Question>& CurrentQuestion() const { return m_questions; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void LoadNextQuestion(TeamColor side);
    void OnQuestionArrived(const Norv::VornaOuQuelta::Questions::Question& q);
    void StartCountdown();
    void StopCountdown();
    engine::Routine Countdown();
    engine::Routine FinishQuestion(bool changeTurn);
    void TimeOut();
    void WrongAnswer(const QuestionEvents::QuestionClicked& clicked);
    void ShowTimer(int seconds);
    bool IsPassRound() const { return mode == GameMode::VornaOuQuelta; }

    std::optional<Norv::VornaOuQuelta::Questions::Question> m_questions;
    int m_totalQuestions = 0;
    int questionsToAnswer = 1;
    bool lockQuestions = false;
    engine::Coroutine m_coroutine;
    // Only the answer to the latest request is taken.
    unsigned requestSerial = 0;
    // Pie round: a side pressed the buzzer on the question on screen.
    bool buzzerTaken = false;
};
