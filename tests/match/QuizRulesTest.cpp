/*
 * Plays quiz rounds through the match fixture and checks points, turns, published events and scene
 * requests. A test may first change Controller::Settings, then calls StartQuiz, acts through
 * Click, Pass, PublishBus or StepSeconds, and reads the outcome from the recorder, the services
 * and the quiz object. The pass round's flow is a table run for both starting sides; separate
 * tests cover the pie round, quotas, settings, bot answers, mini-game locks and match endings.
 */
#include <gtest/gtest.h>

#include "tests/match/MatchFixture.h"

using namespace matchtest;

namespace {
enum class Action { Right, Wrong, TimeOut, Pass };
enum class PayOutcome { None, Won, Lost };

const char* ToString(Action a) {
    switch (a) {
        case Action::Right: return "right";
        case Action::Wrong: return "wrong";
        case Action::TimeOut: return "time-out";
        case Action::Pass: return "pass";
    }
    return "?";
}

TeamColor Other(TeamColor c) { return c == TeamColor::Azul ? TeamColor::Amarelo : TeamColor::Azul; }

// One row is one question from a fresh start. The row {Quelta, Right, None, 200, 300, false,
// Vorna, Correct} reads: X passes once, Y answers right and goes from 200 to 300, and Y also opens
// the next question in Vorna.
struct FlowCase {
    GameState state;     // reached from Vorna by this many passes
    Action action;       // by the side in turn
    PayOutcome pay;      // for a pass in Paga
    int xPoints, yPoints;  // X had the question, Y is the other side; both start with 200
    bool nextIsX;        // who gets the next turn
    GameState nextState; // state of that turn
    Result result;
};

// The pass round's turn flow, from every state and for every action.
const FlowCase FLOW[] = {
    {GameState::Vorna, Action::Right, PayOutcome::None, 250, 200, true, GameState::Vorna, Result::Correct},
    {GameState::Vorna, Action::Wrong, PayOutcome::None, 0, 200, false, GameState::Vorna, Result::Wrong},
    {GameState::Vorna, Action::TimeOut, PayOutcome::None, 0, 200, false, GameState::Vorna, Result::TimeUp},
    {GameState::Vorna, Action::Pass, PayOutcome::None, 200, 200, false, GameState::Quelta, Result::Vorna},
    {GameState::Quelta, Action::Right, PayOutcome::None, 200, 300, false, GameState::Vorna, Result::Correct},
    {GameState::Quelta, Action::Wrong, PayOutcome::None, 200, 0, true, GameState::Vorna, Result::Wrong},
    {GameState::Quelta, Action::TimeOut, PayOutcome::None, 200, 0, true, GameState::Vorna, Result::TimeUp},
    {GameState::Quelta, Action::Pass, PayOutcome::None, 200, 200, true, GameState::Paga, Result::Quelta},
    {GameState::Paga, Action::Right, PayOutcome::None, 400, 200, true, GameState::Vorna, Result::Correct},
    {GameState::Paga, Action::Wrong, PayOutcome::None, 0, 200, false, GameState::Vorna, Result::Wrong},
    {GameState::Paga, Action::TimeOut, PayOutcome::None, 0, 200, false, GameState::Vorna, Result::TimeUp},
    {GameState::Paga, Action::Pass, PayOutcome::Won, 400, 200, true, GameState::Vorna, Result::Paga},
    {GameState::Paga, Action::Pass, PayOutcome::Lost, 200, 400, false, GameState::Vorna, Result::Paga},
};

// The TeamColor in the tuple is the side that opens the question and so plays X; running both
// colours shows that the flow doesn't depend on the colour.
class TurnFlowTest : public MatchTest, public ::testing::WithParamInterface<std::tuple<FlowCase, TeamColor>> {};
}  // namespace

// Reaches the row's state by real passes, performs the one action, lets the penalty game report if
// there is one, then compares points, side and state. The setup uses ASSERT because a wrong
// starting state would make the later checks meaningless.
TEST_P(TurnFlowTest, PointsAndNextSide) {
    const auto& [c, x] = GetParam();
    const TeamColor y = Other(x);
    StartQuiz({}, x);
    // Vorna needs 0 passes, Quelta 1 and Paga 2. The second pass brings the question back to X, so
    // Y is in turn just for a count of 1.
    const int passes = c.state == GameState::Vorna ? 0 : c.state == GameState::Quelta ? 1 : 2;
    for (int i = 0; i < passes; ++i) Pass();
    ASSERT_EQ(SinglePlayerManager::GetState(), c.state);
    const TeamColor inTurn = passes == 1 ? y : x;
    ASSERT_EQ(SinglePlayerManager::GetCurrentTeam(), inTurn);
    // Drops what the setup passes recorded, so front() below is the result of the tested action.
    // In a Paga row two pass results would otherwise come first.
    recorder->results.clear();
    recorder->turns.clear();

    switch (c.action) {
        case Action::Right: Click(source->next.CorrectAnswerID); break;
        case Action::Wrong: Click(1); break;
        // Longer than the 30 seconds the countdown starts from, so the time-out falls inside this
        // step.
        case Action::TimeOut: StepSeconds(32.01); break;
        case Action::Pass: Pass(); break;
    }
    ASSERT_FALSE(recorder->results.empty());
    EXPECT_EQ(recorder->results.front().result, c.result);

    if (c.pay != PayOutcome::None) {
        EXPECT_EQ(services->loadedScenes, std::vector<std::string>{"Roleta"});
        EXPECT_EQ(recorder->pays, 1);
        EXPECT_FALSE(quiz->IsCountingDown());
        // The penalty game runs, marks the turn and reports.
        SinglePlayerManager::Info->CurrentTurn->currentState = GameState::Minigame;
        PublishBus(MiniGameEvents::MiniGameFinished(c.pay == PayOutcome::Won));
    }
    // These rows settle the question, so the next one is asked for. A pass out of Vorna or Quelta
    // goes on with the current question and takes the else branch.
    if (c.action != Action::Pass || c.pay != PayOutcome::None) {
        StepSeconds(c.action == Action::TimeOut ? HeadlessAnswerBanner::TIME_UP_DELAY + 0.05 : 0.0);
        EXPECT_EQ(quiz->TotalQuestions(), 1);
        NextQuestion();
    } else {
        EXPECT_TRUE(quiz->IsCountingDown());  // restarted from 30
        EXPECT_EQ(header->shown.back().value, 30.f);
    }
    EXPECT_EQ(Points(x), c.xPoints) << ToString(c.action);
    EXPECT_EQ(Points(y), c.yPoints) << ToString(c.action);
    EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), c.nextIsX ? x : y);
    EXPECT_EQ(SinglePlayerManager::GetState(), c.nextState);
}

INSTANTIATE_TEST_SUITE_P(BothSidesFirst, TurnFlowTest,
                         ::testing::Combine(::testing::ValuesIn(FLOW), ::testing::Values(TeamColor::Azul, TeamColor::Amarelo)),
                         [](const auto& info) {
                             const FlowCase& c = std::get<0>(info.param);
                             // The won or lost suffix keeps the two Paga pass rows apart; without
                             // it they would share a name, which GoogleTest rejects.
                             std::string name = std::string(::ToString(c.state)) + "_" + ToString(c.action) +
                                                (c.pay == PayOutcome::Won ? "_won" : c.pay == PayOutcome::Lost ? "_lost" : "") + "_" +
                                                ::ToString(std::get<1>(info.param)) + "First";
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so "time-out" becomes "time_out".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Pins the publishing order. The first two passes announce the new turn before the result; the
// third has no new turn to announce yet, so LoadMiniGame comes first, then the result, then Pay.
TEST_F(MatchTest, PassChainPublishesTurnBeforeResultAndPayInOrder) {
    StartQuiz();
    recorder->log.clear();
    Pass();
    Pass();
    Pass();
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"Turn Amarelo Quelta", "Result Vorna", "Turn Azul Paga", "Result Quelta",
                                                       "LoadMiniGame", "Result Paga", "Pay"}));
    // A record built from the result alone reports blue and 0 points.
    EXPECT_EQ(recorder->results[1].TeamColor, TeamColor::Azul);
    EXPECT_EQ(recorder->results[1].points, 0);
    // In Minigame a pass does nothing.
    SinglePlayerManager::Info->CurrentTurn->currentState = GameState::Minigame;
    recorder->log.clear();
    Pass();
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(MatchTest, BlueWith200HandsOnYellowHandsBackBlueWrongGivesBlueZeroAndYellowTheNextQuestion) {
    StartQuiz();
    Pass();  // blue hands on
    Pass();  // yellow hands back
    Click(3);
    EXPECT_EQ(Points(TeamColor::Azul), 0);
    EXPECT_EQ(Points(TeamColor::Amarelo), 200);
    NextQuestion();
    EXPECT_EQ(SinglePlayerManager::GetCurrentTeam(), TeamColor::Amarelo);
    EXPECT_EQ(SinglePlayerManager::GetState(), GameState::Vorna);
}

// BOT_ANSWER leaves the option to the random source, which is scripted here: 2 matches the right
// answer, 3 doesn't. BOT_MISS has to give Wrong without a scripted number, and is repeated because
// one Wrong could also come from a chance pick.
TEST_F(MatchTest, BotAnswerIsReplacedByARandomOptionAndMissIsAlwaysWrong) {
    StartQuiz();
    random->ints = {2};  // the option picked for -1: right (the question's answer is 2)
    Click(QuestionEvents::QuestionClicked::BOT_ANSWER);
    ASSERT_EQ(recorder->results.size(), 1u);
    EXPECT_EQ(recorder->results[0].result, Result::Correct);
    ASSERT_TRUE(recorder->results[0].questionClicked);
    EXPECT_EQ(recorder->results[0].questionClicked->AnswerID, 2);
    EXPECT_TRUE(log.Contains("Question answer: 2 right answer:  2"));
    NextQuestion();

    random->ints = {3};
    Click(QuestionEvents::QuestionClicked::BOT_ANSWER);
    EXPECT_EQ(recorder->results.back().result, Result::Wrong);
    NextQuestion();

    for (int i = 0; i < 3; ++i) {
        Click(QuestionEvents::QuestionClicked::BOT_MISS);
        EXPECT_EQ(recorder->results.back().result, Result::Wrong);
        NextQuestion();
    }
}

TEST_F(MatchTest, LaterListenersSeeTheOptionPickedForABotAnswer) {
    StartQuiz();
    random->ints = {1};
    Click(QuestionEvents::QuestionClicked::BOT_ANSWER);
    // The recorder was created before the rules, so it saw -1; the result carries the pick.
    EXPECT_EQ(recorder->clicks.back(), -1);
    EXPECT_EQ(recorder->results.back().questionClicked->AnswerID, 1);
}

// IsLastQuestion is false before each click and true after the third. The round then moves on by
// itself: no fourth question is requested, and the match as a whole doesn't end.
TEST_F(MatchTest, QuotaOfThreeEndsThePassRoundWithTheFakeFloorBanner) {
    Controller::Settings["QuantityVornaQuelta"] = "3";
    StartQuiz();
    EXPECT_EQ(quiz->QuestionsToAnswer(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(quiz->IsLastQuestion());
        Click(2);
        if (i < 2) NextQuestion();
    }
    EXPECT_TRUE(quiz->IsLastQuestion());
    // Brackets the delay: no transition after 1.9 s, but one by 2.1 s.
    StepSeconds(1.9);
    EXPECT_EQ(services->roundTransitions, 0);
    StepSeconds(0.2);
    EXPECT_EQ(services->roundTransitions, 1);
    EXPECT_EQ(services->calls.back(), "Round Rodada 3/4|Jogo do caminho!|S_Minigame_PisoFalso|curtain");
    EXPECT_EQ(source->requests, 3);
    EXPECT_EQ(services->endTransitions, 0);
}

// With a quota of 1 the first answer ends the round. The fake-floor scene is listed as open before
// that, so the end of the round must not ask for the transition.
TEST_F(MatchTest, NoSecondBannerWhenTheFakeFloorIsAlreadyLoaded) {
    Controller::Settings["QuantityVornaQuelta"] = "1";
    StartQuiz();
    services->openScenes = {"S_Minigame_PisoFalso"};
    Click(2);
    NextQuestion();
    EXPECT_EQ(services->roundTransitions, 0);
}

// In the pie round a reached quota ends the match instead of leading to another round. A right
// answer is worth one point, so three of them give 3.
TEST_F(MatchTest, QuotaOfThreeEndsThePieRoundWithTheMatch) {
    Controller::Settings["QuantityTortaCara"] = "3";
    StartQuiz({GameMode::TortaNaCara});
    EXPECT_EQ(quiz->QuestionsToAnswer(), 3);
    EXPECT_NE(std::find(services->calls.begin(), services->calls.end(), "Review"), services->calls.end());
    for (int i = 0; i < 3; ++i) {
        // Names the side that has taken the question; the click that follows is scored for it.
        PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(TeamColor::Azul, GameState::Vorna)));
        Click(2);
        StepSeconds(HeadlessAnswerBanner::PIE_PANEL_DELAY + 0.05);
        NextQuestion();
    }
    EXPECT_EQ(services->endTransitions, 1);
    EXPECT_EQ(services->roundTransitions, 0);
    EXPECT_EQ(Points(TeamColor::Azul, GameMode::TortaNaCara), 3);
}

TEST_F(MatchTest, PieRoundTwoToTwoIsAVictoryOfTheLocalSide) {
    Controller::Settings["QuantityTortaCara"] = "4";
    StartQuiz({GameMode::TortaNaCara});
    // Blue right, blue wrong (yellow's point), yellow right, yellow wrong (blue's point).
    const std::pair<TeamColor, int> plays[] = {{TeamColor::Azul, 2}, {TeamColor::Azul, 1}, {TeamColor::Amarelo, 2}, {TeamColor::Amarelo, 3}};
    // The score, blue to yellow, runs 1:0, 1:1, 1:2, 2:2. A wrong answer adds a point to the other
    // side instead of taking one away, and the final draw counts as a victory.
    for (auto [side, id] : plays) {
        PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(side, GameState::Vorna)));
        Click(id);
        StepSeconds(HeadlessAnswerBanner::PIE_PANEL_DELAY + 0.05);
        NextQuestion();
    }
    EXPECT_EQ(Points(TeamColor::Azul, GameMode::TortaNaCara), 2);
    EXPECT_EQ(Points(TeamColor::Amarelo, GameMode::TortaNaCara), 2);
    ASSERT_EQ(services->endTransitions, 1);
    EXPECT_TRUE(controllerObject->GetVictory());
}

TEST_F(MatchTest, EndGameIsADefeatOnlyWhenYellowLeads) {
    StartQuiz();
    SinglePlayerManager::SetPlayerPoints(TeamColor::Amarelo, GameMode::VornaOuQuelta, 201);
    quiz->EndGame(false, {});
    EXPECT_FALSE(controllerObject->GetVictory());
    // The points haven't changed and yellow still leads 201 to 200, so the victory comes from the
    // true argument.
    quiz->EndGame(true, {});
    EXPECT_TRUE(controllerObject->GetVictory());
}

// Collects the numbers of the questions that were followed by an interstitial. A frequency of 2
// gives 2, 4 and 6 out of six questions; 0 is a valid value that means none.
TEST_F(MatchTest, InterstitialEverySecondQuestionAndNeverWithZero) {
    for (const std::string every : {"2", "0"}) {
        Controller::Settings["FrequencyInterstitialVornaQuelta"] = every;
        StartQuiz();
        std::vector<int> after;
        for (int q = 1; q <= 6; ++q) {
            int before = services->interstitials;
            Click(2);
            NextQuestion();
            if (services->interstitials > before) after.push_back(q);
        }
        const std::vector<int> expected = every == "2" ? std::vector<int>{2, 4, 6} : std::vector<int>{};
        EXPECT_EQ(after, expected) << every;
        const bool placed = std::find(services->calls.begin(), services->calls.end(),
                                      "Interstitial S_Gameplay - Vorna ou Quelta") != services->calls.end();
        EXPECT_EQ(placed, every == "2");
        // The services object lives through both passes of the loop; without this reset the second
        // pass would still find the first one's placement call.
        services->interstitials = 0;
        services->calls.clear();
    }
}

// ReadRoundSetting takes a key, a default and the smallest allowed value. Text that isn't a whole
// number in range gives the default and a warning, while " 7 " reads as 7 without one. "0" and
// "-3" fail because the minimum is 1, and "99999999999" doesn't fit a 32-bit int.
TEST_F(MatchTest, MissingOrBadRoundSettingsFallBackToTheDefaults) {
    struct Case {
        const char* value;  // nullptr: missing
        int expected;
        bool warns;
    };
    const int d = QuestionController::DEFAULT_QUANTITY_VORNA_QUELTA;
    const Case cases[] = {{nullptr, d, true}, {"abc", d, true}, {"4.5", d, true}, {"", d, true}, {"0", d, true},
                          {"-3", d, true}, {"99999999999", d, true}, {" 7 ", 7, false}, {"1", 1, false}};
    for (const auto& c : cases) {
        log.Clear();
        if (c.value) Controller::Settings["QuantityVornaQuelta"] = c.value;
        else Controller::Settings->erase("QuantityVornaQuelta");
        EXPECT_EQ(QuestionController::ReadRoundSetting("QuantityVornaQuelta", d, 1), c.expected) << (c.value ? c.value : "missing");
        EXPECT_EQ(log.Contains("[Settings] QuantityVornaQuelta"), c.warns) << (c.value ? c.value : "missing");
    }
    // The interstitial frequency may be 0 but not negative.
    Controller::Settings["FrequencyInterstitialVornaQuelta"] = "0";
    EXPECT_EQ(QuestionController::ReadRoundSetting("FrequencyInterstitialVornaQuelta", 3, 0), 0);
    Controller::Settings["FrequencyInterstitialVornaQuelta"] = "-1";
    EXPECT_EQ(QuestionController::ReadRoundSetting("FrequencyInterstitialVornaQuelta", 3, 0), 3);
}

// Ties the settings file to the constants in QuestionController: a default changed in one place
// must be changed in the other. Clearing the settings first keeps earlier values from hiding a key
// that the file lacks.
TEST_F(MatchTest, TheShippedSettingsFileHoldsTheDefaults) {
    Controller::Settings->clear();
    ASSERT_TRUE(Controller::LoadDefaultSettings());
    EXPECT_EQ(Controller::GetIntSetting("QuantityVornaQuelta"), QuestionController::DEFAULT_QUANTITY_VORNA_QUELTA);
    EXPECT_EQ(Controller::GetIntSetting("QuantityTortaCara"), QuestionController::DEFAULT_QUANTITY_TORTA_CARA);
    EXPECT_EQ(Controller::GetIntSetting("FrequencyInterstitialVornaQuelta"), QuestionController::DEFAULT_FREQUENCY_INTERSTITIAL);
}

// The lock lasts from MiniGameStarted to MiniGameFinished. In between, a click and a pass give no
// result, yet the side's Inativity mark is reset and the countdown keeps running.
TEST_F(MatchTest, AnswersAndPassesAreIgnoredWhileAMiniGameRunsButStillClearTheMark) {
    StartQuiz();
    GameManager::Inativity[TeamColor::Azul] = true;
    PublishBus(MiniGameEvents::MiniGameStarted(std::make_shared<MiniGameAttribute>()));
    EXPECT_TRUE(quiz->LockQuestions());
    Click(2);
    Pass();
    EXPECT_TRUE(recorder->results.empty());
    EXPECT_FALSE(GameManager::Inativity[TeamColor::Azul]);
    EXPECT_TRUE(quiz->IsCountingDown());
    PublishBus(MiniGameEvents::MiniGameFinished(true));
    EXPECT_FALSE(quiz->LockQuestions());
}

TEST_F(MatchTest, AnAnswerWithoutAQuestionOnScreenIsIgnored) {
    // Holds the question back, so the round has started with nothing to answer. The click must
    // neither publish a result nor touch the 200 starting points.
    source->autoDeliver = false;
    StartQuiz();
    Click(2);
    EXPECT_TRUE(recorder->results.empty());
    EXPECT_EQ(Points(TeamColor::Azul), 200);
}

// Holding delivery back splits the start in two: StartQuiz sends the turn and "loading", then
// DeliverOne brings the question, "loaded" and the countdown. Starting the countdown earlier would
// take loading time from the player's 30 seconds.
TEST_F(MatchTest, ARoundStartsWithTheTurnThenLoadingThenTheQuestion) {
    source->autoDeliver = false;
    std::vector<std::string> order;
    struct Probe : engine::Component {
        std::vector<std::string>* order = nullptr;
        void OnLoading(const QuestionEvents::QuestionStartLoading& e) { order->push_back(e.Loaded ? "loaded" : "loading"); }
        void OnLoaded(const QuestionEvents::QuestionLoaded&) { order->push_back("question"); }
        void OnEnable() override {
            SubscribeBus(this, &Probe::OnLoading);
            SubscribeBus(this, &Probe::OnLoaded);
        }
    };
    auto* probeObject = engine::GameObject::Create("Probe");
    engine::DontDestroyOnLoad(probeObject);
    // Must be set before StartQuiz publishes, because the handlers write through this pointer
    // without a null check.
    probeObject->AddComponent<Probe>()->order = &order;
    StartQuiz();
    ASSERT_EQ(recorder->turns.size(), 1u);
    EXPECT_EQ(order, std::vector<std::string>{"loading"});
    EXPECT_FALSE(quiz->IsCountingDown());
    source->DeliverOne();
    EXPECT_EQ(order, (std::vector<std::string>{"loading", "question", "loaded"}));
    EXPECT_TRUE(quiz->IsCountingDown());
    EXPECT_EQ(services->calls.front(), "Music Music_VornaOuQuelta");
}

TEST_F(MatchTest, BackKeyTogglesThePausePopUp) {
    StartQuiz();
    quiz->OnBackKey();
    // Set by hand between the two presses: with PopUp_Pause not open the key opens it, and with it
    // open the key closes it.
    services->openScenes = {"PopUp_Pause"};
    quiz->OnBackKey();
    EXPECT_EQ(services->calls.end()[-2], "Open PopUp_Pause");
    EXPECT_EQ(services->calls.back(), "Close PopUp_Pause");
}

// The match ends at once, without a question answered, and the event's true value matches the
// reported victory.
TEST_F(MatchTest, TimeOutDisconnectEndsByWalkOverWithItsValue) {
    StartQuiz();
    PublishBus(ConnectionEvents::TimeOutDisconnect(true));
    EXPECT_EQ(services->endTransitions, 1);
    EXPECT_TRUE(controllerObject->GetVictory());
}

TEST_F(MatchTest, RecordsWithoutListenersPublishQuietly) {
    StartQuiz();
    EXPECT_EQ(Controller::Bus().Publish(MiniGameEvents::LoadMiniGame(true)), GameEventBus::BusStatus::Ok);
    EXPECT_EQ(Controller::Bus().Publish(ConnectionEvents::RecoverGameInfoRequest{}), GameEventBus::BusStatus::Ok);
    EXPECT_FALSE(log.HasErrors());
}

// The rules settle a pie time-out: the side that took the question hands the pie to the other;
// an untouched question gives nobody anything.
TEST_F(MatchTest, PieTimeOutGivesThePieToTheOtherSideOnlyWhenOneTookTheQuestion) {
    struct Case {
        const char* name;
        bool pressed;
        TeamColor presser;
        int blue, yellow;
    } cases[] = {
        {"blue took it", true, TeamColor::Azul, 0, 1},
        {"yellow took it", true, TeamColor::Amarelo, 1, 0},
        {"nobody pressed", false, TeamColor::Azul, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts afresh for each row, so points must not carry over: the second row expects 1 and
        // 0, where adding up would give 1 and 1.
        StartQuiz({GameMode::TortaNaCara});
        if (c.pressed) PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(c.presser, GameState::Vorna)));
        StepSeconds(32.05);
        ASSERT_FALSE(recorder->results.empty());
        EXPECT_EQ(recorder->results.back().result, Result::TimeUp);
        EXPECT_EQ(Points(TeamColor::Azul, GameMode::TortaNaCara), c.blue);
        EXPECT_EQ(Points(TeamColor::Amarelo, GameMode::TortaNaCara), c.yellow);
    }
}
