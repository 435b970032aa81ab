/*
 * Provides the common base for the penalty-game tests: a running fade table, transition scenes,
 * and recorders that listen to the sound event and the finished-minigame event. Tests load a game
 * on its own or over the quiz from StartQuiz, step time, and then read the recorders and the
 * result card through the small helpers. The single-player state has to be initialised before
 * Points is used, either by StartQuiz or by the test.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/Controller.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/events/MiniGameEvents.h"
#include "match/questions/Question.h"
#include "match/quiz/QuestionController.h"
#include "match/services/MiniGamesController.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"
#include "match/transitions/TransitionManager.h"
#include "minigames/shockwire/ShockManager.h"
#include "tests/support/UiFixture.h"

namespace penaltytest {

using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Keldrun::SceneName;

// Questions that never arrive: the quiz waits on its first one while a penalty game runs.
class SilentQuestionSource : public Norv::VornaOuQuelta::Questions::IQuestionSource {
public:
    void RequestQuestion(std::function<void(const Norv::VornaOuQuelta::Questions::Question&)>) override {}
};

// A match with the quiz scene underneath, the transition scenes, the penalty scenes' table
// names, and recorders for sounds and penalty results.
class PenaltyTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Some tests call TearDown and SetUp again on the same object, so the recorders are
        // emptied here or results of an earlier round would be counted again.
        sounds.clear();
        results.clear();
        resultTimes.clear();
        // Maps each scene value to the name it is loaded by. The two can differ: Minigame_Mesa
        // loads "Mesa". A value may be listed here without a scene being registered under its
        // name.
        auto* fader = Keldrun::FadeManager::Create({{SceneName::Roleta, "Roleta"},
                                      {SceneName::Minigame_Raquete, "Minigame_Raquete"},
                                      {SceneName::Minigame_Choque, "Minigame_Choque"},
                                      {SceneName::Minigame_Maca, "Minigame_Maca"},
                                      {SceneName::Minigame_Mesa, "Mesa"},
                                      {SceneName::Minigame_Peteca, "Minigame_Peteca"},
                                      {SceneName::SinglePlayer, "S_Gameplay - Vorna ou Quelta"}});
        (void)fader;
        // Notes the name carried by each sound event, so tests can count sounds by name without
        // playing or hearing them.
        Keldrun::DataEvent::Register<Keldrun::SoundManagerStruct>(
            engine::Delegate<void(const Keldrun::SoundManagerStruct&)>(
                [this](const Keldrun::SoundManagerStruct& s) { sounds.push_back(s.Name); }));
        Controller::Bus().Subscribe<MiniGameEvents::MiniGameFinished>(
            engine::Delegate<void(const MiniGameEvents::MiniGameFinished&)>([this](const MiniGameEvents::MiniGameFinished& e) {
                // The outcome and its time are pushed together, so the same index in both lists
                // describes one result.
                results.push_back(e.Victory);
                resultTimes.push_back(engine::Time::GetTime());
            }));
        Register("Round", [](engine::Scene&) { BuildRoundScene(); });
        Register("Result", [](engine::Scene&) { BuildResultScene(); });
        // Left empty: tests need to know just that this scene was reached.
        Register("S_Minigame_PisoFalso", [](engine::Scene&) {});
        TransitionManager::Create();
        StepSeconds(0.6);  // the boot fade is over: it would take the first touches
    }

    // The single-player quiz with a quota of `questions`, waiting on its first question.
    void StartQuiz(int questions) {
        // Settings are text, hence the to_string on the quota. They are filled in before the quiz
        // scene is loaded, so its components find them on starting.
        Controller::Settings = {{"QuantityVornaQuelta", std::to_string(questions)},
                                {"QuantityTortaCara", "1"},
                                {"FrequencyInterstitialVornaQuelta", "0"}};
        // Uses the same name the fade table gives for SinglePlayer, so a transition back to the
        // quiz finds this scene.
        Register("S_Gameplay - Vorna ou Quelta", [](engine::Scene&) {
            auto* root = engine::GameObject::Create("Quiz");
            root->AddComponent<Controller>();
            root->AddComponent<SinglePlayerManager>();
            root->AddComponent<MiniGamesController>();
            auto* quiz = root->AddComponent<QuestionController>();
            quiz->questionSource = std::make_shared<SilentQuestionSource>();
        });
        // The match state is created before the scene that works on it is loaded.
        SinglePlayerManager::Initialize();
        LoadNow("S_Gameplay - Vorna ou Quelta");
    }
    int Points(TeamColor c) { return SinglePlayerManager::GetPlayerInfo(c)->PointsOf(GameMode::VornaOuQuelta); }
    int CountSound(const std::string& id) const {
        int n = 0;
        // The comparison yields 1 or 0, so the sum is the number of exact matches.
        for (auto& s : sounds) n += s == id;
        return n;
    }
    bool Has(const std::string& scene) const { return engine::SceneManager::IsLoaded(scene); }
    std::string ResultTitle() const {
        auto* m = ResultManager::Instance();
        // Gives empty text when no result card is up, so a test that looks too early fails its
        // comparison instead of dereferencing null.
        return m && m->resultUI ? m->resultUI->resultTMP->GetText() : std::string();
    }
    std::string ResultDescription() const {
        auto* m = ResultManager::Instance();
        return m && m->resultUI ? m->resultUI->consequenceTMP->GetText() : std::string();
    }

    std::vector<std::string> sounds;
    std::vector<bool> results;
    std::vector<double> resultTimes;
};

}  // namespace penaltytest
