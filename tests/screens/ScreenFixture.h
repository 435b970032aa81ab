/*
 * Puts a real quiz scene under a test's control, with fakes behind it and recorders listening to
 * it. SetUp installs the fake services, the question source and the scripted random numbers, and
 * Start then builds and loads the scene of a mode, looks up its components and delivers the first
 * question. The helpers below read the screen through ui, so they need Start to have run. What the
 * scene publishes ends up in recorder and feedback, which sit on a child of the UI object.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/avatar/AvatarManager.h"
#include "engine/ui/Canvas.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/bots/QuestionsBotController.h"
#include "match/screens/QuestionUI.h"
#include "match/screens/QuizScenes.h"
#include "match/screens/UltimateRoundFeedback.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/UiFixture.h"

namespace screentest {

using matchtest::BusRecorder;
using matchtest::FakeQuestionSource;
using matchtest::FakeServices;
using matchtest::Question;
using matchtest::Result;
using matchtest::ScriptedRandom;

// Every question-finished record, and every sound command.
class FeedbackRecorder : public engine::Component {
public:
    std::vector<std::pair<bool, bool>> feedbacks;  // isVisible, changeTurn
    std::vector<std::string> sounds;
    void OnFeedback(const QuestionEvents::QuestionFeedbacks& e) { feedbacks.emplace_back(e.isVisible, e.changeTurn); }
    void OnSound(const Keldrun::SoundManagerStruct& s) { sounds.push_back(s.Name); }
    // Counts the records whose isVisible is false: {true, false} followed by {false, true} gives
    // 1.
    int Finished() const {
        int n = 0;
        for (auto& f : feedbacks) n += f.first ? 0 : 1;
        return n;
    }

protected:
    // Both subscriptions made here have a counterpart in OnDisable, built from the same object and
    // method. A new one has to be added to both, or the recorder stays registered after it is
    // switched off.
    void OnEnable() override {
        SubscribeBus(this, &FeedbackRecorder::OnFeedback);
        Keldrun::DataEvent::Register<Keldrun::SoundManagerStruct>(
            Keldrun::DataEvent::Handler<Keldrun::SoundManagerStruct>::Bind(this, &FeedbackRecorder::OnSound));
    }
    void OnDisable() override {
        UnsubscribeBus(this, &FeedbackRecorder::OnFeedback);
        Keldrun::DataEvent::Unregister<Keldrun::SoundManagerStruct>(
            Keldrun::DataEvent::Handler<Keldrun::SoundManagerStruct>::Bind(this, &FeedbackRecorder::OnSound));
    }
};

// The real quiz scene of a mode, built by the game's builder, on the manual clock; the bot is
// switched off unless a test wants it, so tests play the yellow side through the bus.
class QuizScreenTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        services = std::make_shared<FakeServices>();
        MatchServices::Set(services);
        source = std::make_shared<FakeQuestionSource>();
        QuizScenes::questionSource = source;
        random = std::make_shared<ScriptedRandom>();
        engine::Random::Set(random);
        // The assignment replaces the whole settings map, so a test that needs another key has to
        // add it after SetUp.
        matchtest::Controller::Settings = {
            {"QuantityVornaQuelta", "20"}, {"QuantityTortaCara", "20"}, {"FrequencyInterstitialVornaQuelta", "0"}};
    }

    // Call this once per test, after SetUp. The turn is set between Initialize, which prepares
    // Info, and the scene load, so the screen already starts with the side the test asked for.
    void Start(GameMode mode, TeamColor firstSide = TeamColor::Azul, bool keepBot = false) {
        const std::string name = mode == GameMode::TortaNaCara ? QuizScenes::TORTA_NA_CARA_SCENE : QuizScenes::VORNA_OU_QUELTA_SCENE;
        Register(name, [mode](engine::Scene&) { QuizScenes::Build(mode); });
        SinglePlayerManager::Initialize();
        if (firstSide != TeamColor::Azul) SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(firstSide, GameState::Vorna);
        // The first question arrives a frame after the scene starts, as from the service.
        source->autoDeliver = false;
        LoadNow(name);
        ui = engine::FindObjectOfType<QuestionUI>();
        quiz = engine::FindObjectOfType<QuestionController>();
        bot = engine::FindObjectOfType<QuestionsBotController>();
        // A scene may come without a bot, in which case the pointer stays null and there is
        // nothing to switch off.
        if (bot && !keepBot) bot->SetEnabled(false);
        // The probe is in place before the first Step and before the question is delivered, so the
        // recorders also hear what those two cause.
        auto* probe = engine::GameObject::Create("Probe", ui->gameObject());
        recorder = probe->AddComponent<BusRecorder>();
        feedback = probe->AddComponent<FeedbackRecorder>();
        // The request made by the starting scene waits in pending during this frame. It is then
        // handed over by hand, and the second Step lets the screen take it in.
        Step();
        source->autoDeliver = true;
        if (!source->pending.empty()) source->DeliverOne();
        Step();
    }

    // A missing label reads as an empty string, so a comparison with real text fails instead of
    // crashing.
    std::string Shown(engine::Text* t) { return t ? t->ParsedText() : ""; }
    std::string PassLabel() { return Shown(ui->skipQuestion->gameObject()->GetComponentInChildren<engine::Text>(true)); }
    // The index must be a valid position: the cast would turn -1 into the largest size_t.
    QuestionOptionUI* Option(int i) { return ui->options[size_t(i)].Get(); }
    AnswerFeedbackUI* Banner() { return ui->answerFeedbackUI.Get(); }
    // Null when the scene's result panel is of another type, so check it before use.
    UltimateRoundFeedback* PiePanel() { return dynamic_cast<UltimateRoundFeedback*>(ui->resultPanel.Get()); }
    std::string ScoreLabel(TeamColor c) {
        // A colour other than Azul, None included, reads the yellow label.
        auto& p = c == TeamColor::Azul ? ui->playerUIController->bluePlayer : ui->playerUIController->yellowPlayer;
        return Shown(p.playerScore.Get());
    }
    int Points(TeamColor c, GameMode m) { return SinglePlayerManager::GetPlayerInfo(c)->PointsOf(m); }
    bool Active(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    int SkipsPublished() { return recorder->skips; }
    // The question-finished delay of the rules passes and the next question is on screen.
    void NextQuestion() { StepSeconds(QuestionController::FEEDBACK_DELAY + 0.1); }

    // The fakes are shared with the places where SetUp installs them, so a test can go on
    // scripting them while the scene runs.
    std::shared_ptr<FakeServices> services;
    std::shared_ptr<FakeQuestionSource> source;
    std::shared_ptr<ScriptedRandom> random;
    // Plain pointers to scene objects, null until Start fills them; the fixture never deletes
    // them.
    QuestionUI* ui = nullptr;
    QuestionController* quiz = nullptr;
    QuestionsBotController* bot = nullptr;
    BusRecorder* recorder = nullptr;
    FeedbackRecorder* feedback = nullptr;
};

}  // namespace screentest
