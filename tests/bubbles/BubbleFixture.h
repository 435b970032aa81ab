/*
 * Gives the bubble tests a common ground: fake match services, scripted random numbers and a
 * record of the sound events, all installed before a scene loads. A test then takes one of two
 * ways. It loads a bare field and places bubbles by hand, or it registers the real round scenes
 * and lets the tutorial, spawners and bot run. In both, game code reaches the fakes through the
 * global service, random and event hooks, and the test reads the results back from the fixture's
 * fields.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Camera.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/services/MatchServices.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/TransitionManager.h"
#include "minigames/bubbles/BubbleBehaviour.h"
#include "minigames/bubbles/BubblesBotController.h"
#include "minigames/bubbles/BubblesScenes.h"
#include "minigames/bubbles/SinglePlayerBubbleSpawner.h"
#include "minigames/bubbles/SingleplayerBubbleManager.h"
#include "tests/support/UiFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace bubbletest {

using Sound = Keldrun::SoundManagerStruct;

struct Played {
    Sound::SoundActions action;
    std::string name;
    double at;  // scaled game time
};

using testsupport::ScriptedRandom;

// Overrides just the calls the tests need to watch; the rest keeps the default behaviour. The open
// and close calls load no scene, they only note the call and flip a flag.
class FakeServices : public DefaultMatchServices {
public:
    int vibrations = 0;
    bool pauseOpen = false;
    std::vector<std::string> modalCalls;
    void Vibrate() override { ++vibrations; }
    // The pause is the one scene that can be reported as loaded, and its answer follows the last
    // open or close call. This lets the back key toggle without a real popup.
    bool IsSceneLoaded(const std::string& scene) override { return scene == "PopUp_Pause" ? pauseOpen : false; }
    void OpenModal(const std::string& scene) override {
        modalCalls.push_back("Open " + scene);
        pauseOpen = true;
    }
    void CloseModal(const std::string& scene) override {
        modalCalls.push_back("Close " + scene);
        pauseOpen = false;
    }
};

class BubbleTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        services = std::make_shared<FakeServices>();
        MatchServices::Set(services);
        random = std::make_shared<ScriptedRandom>();
        engine::Random::Set(random);
        // Records each sound event with the scaled game time at which it was raised, so tests can
        // check delays as well as counts.
        Keldrun::DataEvent::Register<Sound>(Keldrun::DataEvent::Handler<Sound>([this](const Sound& s) {
            sounds.push_back({s.SoundAction, s.Name, engine::Time::GetTime()});
        }));
    }
    void TearDown() override {
        MatchServices::Set(nullptr);
        UiTest::TearDown();
    }

    // The real scenes with the match's result card behind them.
    void RegisterRound() {
        BubblesScenes::Register();
        Register("Result", [](engine::Scene&) { BuildResultScene(); });
        Register("S_Gameplay - Vorna ou Quelta", [](engine::Scene&) {});
        TransitionManager::Create();
    }
    // A field with the round manager and a camera but no spawners, bot or tutorial:
    // play starts at once and the test places bubbles itself.
    // With `start` false the tutorial overlay stays up, so play never begins.
    void LoadField(std::vector<std::string> kinds = {"Blue", "Yellow"}, bool start = true) {
        // This has to be registered before the field loads. The overlay is empty, so nothing in it
        // ever ends the tutorial.
        if (!start) Register("BolhaTutorial", [](engine::Scene&) {});
        // The kinds are captured by value because the builder is stored and runs later, when the
        // scene loads.
        Register("Field", [kinds](engine::Scene&) {
            auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            cam->gameObject()->SetTag("MainCamera");
            auto* m = engine::GameObject::Create("BubbleManager")->AddComponent<SingleplayerBubbleManager>();
            for (auto& k : kinds) m->Bubbles.push_back(BubbleLibrary::LoadByName(k));
            // The parent that Place looks up by name for its bubbles.
            engine::GameObject::Create("Field");
        });
        LoadNow("Field");
        // Play begins in this first frame, so callers get a field that is already running.
        Step();
    }
    // Needs a loaded field. The position is set before the kind is given, and the returned pointer
    // is good only while the scene keeps the bubble.
    BubbleBehaviour* Place(const std::string& kind, engine::Vec2 at) {
        auto* go = BubblesScenes::MakeSinglePlayerBubble(engine::GameObject::Find("Field"));
        go->SetPosition({at.x, at.y, 0});
        auto* b = go->GetComponent<BubbleBehaviour>();
        b->Initialize(BubbleLibrary::LoadByName(kind));
        return b;
    }
    static SingleplayerBubbleManager* Manager() { return SingleplayerBubbleManager::Instance(); }
    static std::vector<SinglePlayerBubbleSpawner*> Spawners() {
        return engine::FindObjectsOfType<SinglePlayerBubbleSpawner>(true);
    }
    static std::vector<BubbleBehaviour*> Bubbles() { return engine::FindObjectsOfType<BubbleBehaviour>(true); }
    static BubblesBotController* Bot() { return engine::FindObjectOfType<BubblesBotController>(true); }
    // Gives one entry for each time the sound was played, so callers use the size as a play count;
    // a sound never played gives an empty list.
    std::vector<std::string> Named(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& s : sounds)
            if (s.name == name) out.push_back(s.name);
        return out;
    }

    std::shared_ptr<FakeServices> services;
    std::shared_ptr<ScriptedRandom> random;
    std::vector<Played> sounds;
};

}  // namespace bubbletest
