// One frame of a busy screen drawn by SDL's software renderer at the full 1080 x 1920: the
// cost of the draw alone (the game steps between frames, off the clock), with the draw calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "app/HeadlessEngine.h"
#include "backend/Controller.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "match/bots/BotControllerBase.h"
#include "match/screens/QuizScenes.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/bubbles/BubblesScenes.h"
#include "minigames/bubbles/SingleplayerBubbleManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr double BUDGET_MS = 8.33;  // one frame at 120 Hz

// A single-player match set up as the matchmaking screen leaves it, then one scene loaded.
struct Match {
    HeadlessEngine headless;
    std::unique_ptr<engine::Renderer> renderer;

    explicit Match(const char* scene) {
        engine::Random::Set(std::make_shared<engine::SeededRandom>(7));
        engine::EventSystem::Ensure();
        RegisterGameScenes();
        CreatePersistentManagers();
        auto* boot = engine::GameObject::Create("Controller");
        engine::DontDestroyOnLoad(boot);
        boot->AddComponent<Controller>()->currentPlayer->SetName("Jogador Azul");
        BotControllerBase::GetRandomAvatarName();
        SinglePlayerManager::Initialize();
        renderer = std::make_unique<engine::Renderer>(engine::RendererOptions{true, 1080, 1920});
        engine::SceneManager::LoadSceneAsync(scene);
    }
    ~Match() { engine::Random::Set(nullptr); }
    void Step(double seconds) {
        for (double t = 0; t < seconds; t += FRAME) headless.Frame(FRAME);
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += FRAME) headless.Frame(FRAME);
        return done();
    }
};

void DrawFrames(benchmark::State& state, Match& match, const char* label) {
    if (!match.renderer->Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    match.renderer->RenderFrame();  // warm the caches
    double drawn = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        match.headless.Frame(FRAME);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        match.renderer->RenderFrame();
        drawn += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    const auto stats = match.renderer->LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["ms_per_frame"] = frames ? drawn / double(frames) : 0;
    state.counters["budget_ms"] = BUDGET_MS;
    std::printf("%s: %.2f ms per frame (budget %.2f ms), %d draw calls\n", label,
                frames ? drawn / double(frames) : 0.0, BUDGET_MS, stats.drawCalls);
}

void BubblesRound(benchmark::State& state) {
    Match match(BubblesScenes::SINGLE_PLAYER_SCENE);
    auto started = [] {
        auto* m = engine::FindObjectOfType<SingleplayerBubbleManager>();
        return m && m->Started();
    };
    if (!match.StepUntil(started, 20)) {
        state.SkipWithError("the bubbles round did not start");
        return;
    }
    match.Step(2);  // every spawner has a bubble up
    DrawFrames(state, match, "S_Minigame - Bolhas");
}

void QuestionScreen(benchmark::State& state) {
    Match match(QuizScenes::VORNA_OU_QUELTA_SCENE);
    match.Step(3);  // the question and its options typed out
    DrawFrames(state, match, "S_Gameplay - Vorna ou Quelta");
}

}  // namespace

// Bounded in frames so the round stays in play while it is measured.
BENCHMARK(BubblesRound)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(QuestionScreen)->Unit(benchmark::kMillisecond)->Iterations(240);

BENCHMARK_MAIN();
