/*
 * Supplies the fakes and the quiz scene that the match tests run on. SetUp installs fake services
 * and scripted random numbers in a fresh engine; StartQuiz then creates the match state and loads
 * a scene in which the real controllers are wired to the fakes. From there a test publishes clicks
 * and passes on the bus, steps the clock, and reads what the fakes and BusRecorder stored.
 */
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/Controller.h"
#include "match/bots/IQuestionUI.h"
#include "match/bots/QuestionsBotController.h"
#include "match/events/BusHandlers.h"
#include "match/quiz/HeadlessAnswerBanner.h"
#include "match/quiz/IGameplayHeader.h"
#include "match/quiz/QuestionController.h"
#include "match/services/MatchServices.h"
#include "match/services/MiniGamesController.h"
#include "match/state/SinglePlayerManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace matchtest {

using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Norv::VornaOuQuelta::Questions::IQuestionSource;
using Norv::VornaOuQuelta::Questions::Question;
using Result = QuestionEvents::QuestionResult::Result;

// Records every outward call of the rules.
class FakeServices : public IMatchServices {
public:
    // Keeps the order across different kinds of call. Vibrations, toasts and scene loads are not
    // in it; they have their own fields.
    std::vector<std::string> calls;
    int endTransitions = 0;
    int vibrations = 0;
    std::vector<std::string> toasts;
    std::vector<std::string> loadedScenes;
    std::vector<std::string> openScenes;  // what IsSceneLoaded answers true for
    int interstitials = 0;
    int roundTransitions = 0;

    // Ends the transition at once: the callback runs before this returns, and whatever it triggers
    // is recorded after "EndGame". An empty callback is skipped, since calling an empty
    // std::function throws.
    void EndGameTransition(std::function<void()> onGameEnded) override {
        ++endTransitions;
        calls.push_back("EndGame");
        if (onGameEnded) onGameEnded();
    }
    // For example, round "2", title "T" and scene "S" with a curtain are recorded as "Round
    // 2|T|S|curtain".
    void RoundTransition(const std::string& round, const std::string& title, const std::string& scene, bool curtain) override {
        ++roundTransitions;
        calls.push_back("Round " + round + "|" + title + "|" + scene + (curtain ? "|curtain" : ""));
    }
    void ShowToast(const std::string& t) override { toasts.push_back(t); }
    void Vibrate() override { ++vibrations; }
    void PlayMusic(const std::string& name) override { calls.push_back("Music " + name); }
    void RequestInterstitial(const std::string& p) override {
        ++interstitials;
        calls.push_back("Interstitial " + p);
    }
    void PrepareReview() override { calls.push_back("Review"); }
    void LoadSceneAdditive(const std::string& scene) override { loadedScenes.push_back(scene); }
    void LoadSceneWithFade(const std::string& scene, float, const std::string&) override { loadedScenes.push_back(scene); }
    // Answers from openScenes alone: a scene the rules load does not count as loaded until the
    // test adds it there.
    bool IsSceneLoaded(const std::string& scene) override {
        for (auto& s : openScenes)
            if (s == scene) return true;
        return false;
    }
    void OpenModal(const std::string& scene) override { calls.push_back("Open " + scene); }
    void CloseModal(const std::string& scene) override { calls.push_back("Close " + scene); }
    void ShowSecondaryAvatar(const std::string& name, const PlayerAvatar& equips) override {
        calls.push_back("Avatar " + name);
        lastAvatar = equips;
    }
    PlayerAvatar lastAvatar;
};

// Holds every request until the test delivers it (or answers at once when autoDeliver).
class FakeQuestionSource : public IQuestionSource {
public:
    bool autoDeliver = true;
    // Answer 2 is the right one, so tests use Click(2) for a correct answer and Click(1) for a
    // wrong one.
    Question next{"Quanto é 1 + 1?", "1", "2", "3", 2};
    std::deque<std::function<void(const Question&)>> pending;
    int requests = 0;

    // With autoDeliver the callback runs inside this call, so the asker has its question before
    // RequestQuestion returns; otherwise the callback waits for DeliverOne.
    void RequestQuestion(std::function<void(const Question&)> onQuestion) override {
        ++requests;
        if (autoDeliver) onQuestion(next);
        else pending.push_back(std::move(onQuestion));
    }
    void DeliverOne() {
        // Taken out of the queue before it runs, because the callback may ask for another question
        // and push to the same queue. pending must not be empty here: front() on an empty deque is
        // undefined. The question sent is the value of next at delivery, not at the time of the
        // request.
        auto cb = std::move(pending.front());
        pending.pop_front();
        cb(next);
    }
};

using ScriptedRandom = testsupport::ScriptedRandom;

class FakeHeader : public engine::Component, public IGameplayHeader {
public:
    struct Shown {
        float value;
        double at;
    };
    std::vector<Shown> shown;
    // Stamped with GetTime, whereas FakeQuestionUI stamps UnscaledTime, so the two lists do not
    // compare once the time scale has changed.
    void UpdateTimer(float time, float) override { shown.push_back({time, engine::Time::GetTime()}); }
};

class FakeQuestionUI : public engine::Component, public IQuestionUI {
public:
    bool active = true;
    // Stays true after the first press; a test that goes on to another question has to clear it.
    bool pressed = false;
    std::vector<std::pair<TeamColor, double>> presses;
    void OnAnswerClicked(TeamColor c) override {
        presses.emplace_back(c, engine::Time::UnscaledTime());
        pressed = true;
    }
    bool IsAnswerButtonActive() const override { return active; }
    bool HasAnswerBeenPressed() const override { return pressed; }
};

// Everything the bus carries during a test, in order.
class BusRecorder : public engine::Component {
public:
    // Mixes results, turns, payments and mini-game loads in order of arrival; clicks and skips are
    // stored apart.
    std::vector<std::string> log;
    std::vector<QuestionEvents::QuestionResult> results;
    std::vector<QuestionEvents::SingleChangeTurn> turns;
    std::vector<int> clicks;
    int skips = 0;
    int pays = 0;
    int loadMiniGames = 0;
    std::vector<bool> inactivity;

    void OnResult(const QuestionEvents::QuestionResult& e) {
        results.push_back(e);
        log.push_back(std::string("Result ") + ToString(e.result));
    }
    void OnTurn(const QuestionEvents::SingleChangeTurn& e) {
        turns.push_back(e);
        // The text fixes team and state as they are now, while the event in turns refers to a turn
        // record whose fields can change later. Turn must not be null.
        log.push_back(std::string("Turn ") + ToString(e.Turn->currentTeam) + " " + ToString(e.Turn->currentState));
    }
    void OnClick(const QuestionEvents::QuestionClicked& e) { clicks.push_back(e.AnswerID); }
    void OnSkip(const QuestionEvents::SkipQuestionClicked&) { ++skips; }
    void OnPay(const QuestionEvents::PayQuestionClicked&) {
        ++pays;
        log.push_back("Pay");
    }
    void OnLoadMiniGame(const MiniGameEvents::LoadMiniGame&) {
        ++loadMiniGames;
        log.push_back("LoadMiniGame");
    }

protected:
    void OnEnable() override {
        SubscribeBus(this, &BusRecorder::OnResult);
        SubscribeBus(this, &BusRecorder::OnTurn);
        SubscribeBus(this, &BusRecorder::OnClick);
        SubscribeBus(this, &BusRecorder::OnSkip);
        SubscribeBus(this, &BusRecorder::OnPay);
        SubscribeBus(this, &BusRecorder::OnLoadMiniGame);
    }
};

// The mode goes to both the question controller and the banner. Use withBot together with withUI:
// the bot is handed ui, which is created only under withUI.
struct SceneOptions {
    GameMode mode = GameMode::VornaOuQuelta;
    bool withBot = false;
    bool withBanner = true;
    bool withUI = false;
};

// A single-player quiz scene built the way the game builds it: match state first, so it is
// the first listener of every turn record.
class MatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Must come first: the services and the random source below are set on the engine it
        // brings up.
        EngineTest::SetUp();
        services = std::make_shared<FakeServices>();
        MatchServices::Set(services);
        source = std::make_shared<FakeQuestionSource>();
        random = std::make_shared<ScriptedRandom>();
        engine::Random::Set(random);
        Controller::Settings = {{"QuantityVornaQuelta", "20"}, {"QuantityTortaCara", "20"}, {"FrequencyInterstitialVornaQuelta", "0"}};
    }

    // The match starts (the bubbles round), then the quiz scene loads.
    void StartQuiz(SceneOptions o = {}, TeamColor firstSide = TeamColor::Azul) {
        // The scene builder runs later, inside LoadNow, so it reads the choices from this member
        // and not from the parameter.
        options = o;
        Register("Quiz", [this](engine::Scene&) {
            auto* root = engine::GameObject::Create("Quiz");
            controllerObject = root->AddComponent<Controller>();
            manager = root->AddComponent<SinglePlayerManager>();
            recorder = root->AddComponent<BusRecorder>();
            miniGames = root->AddComponent<MiniGamesController>();
            header = root->AddComponent<FakeHeader>();
            if (options.withUI) ui = root->AddComponent<FakeQuestionUI>();
            quiz = root->AddComponent<QuestionController>();
            quiz->mode = options.mode;
            quiz->header = engine::Ref<engine::Component>(header);
            quiz->questionSource = source;
            if (options.withBot) {
                bot = engine::GameObject::Create("Bot", root)->AddComponent<QuestionsBotController>();
                bot->_questionUI = engine::Ref<engine::Component>(ui);
                quiz->Bot = engine::Ref<QuestionsBotController>(bot);
            }
            if (options.withBanner) root->AddComponent<HeadlessAnswerBanner>()->mode = options.mode;
        });
        // Makes a new match and clears the inactivity marks, so a second StartQuiz in one test
        // does not inherit them.
        SinglePlayerManager::Initialize();
        // A new match gives Azul the first turn; for another side the turn record is replaced
        // before the scene loads.
        if (firstSide != TeamColor::Azul) SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(firstSide, GameState::Vorna);
        LoadNow("Quiz");  // the scene's Start runs in the frame it activates
    }

    int Points(TeamColor c, GameMode m = GameMode::VornaOuQuelta) { return SinglePlayerManager::GetPlayerInfo(c)->PointsOf(m); }
    // The event carries an answer id and no side, so it counts for the team on turn.
    void Click(int id) { PublishBus(QuestionEvents::QuestionClicked(id)); }
    void Pass() { PublishBus(QuestionEvents::SkipQuestionClicked{}); }
    // The feedback delay passes and the next question is on screen.
    void NextQuestion() { StepSeconds(QuestionController::FEEDBACK_DELAY + 0.05); }

    SceneOptions options;
    std::shared_ptr<FakeServices> services;
    std::shared_ptr<FakeQuestionSource> source;
    std::shared_ptr<ScriptedRandom> random;
    // The component pointers are filled by the scene builder in StartQuiz and are null before it.
    // ui and bot are set only when their options ask for them.
    Controller* controllerObject = nullptr;
    SinglePlayerManager* manager = nullptr;
    BusRecorder* recorder = nullptr;
    MiniGamesController* miniGames = nullptr;
    FakeHeader* header = nullptr;
    FakeQuestionUI* ui = nullptr;
    QuestionController* quiz = nullptr;
    QuestionsBotController* bot = nullptr;
};

}  // namespace matchtest
