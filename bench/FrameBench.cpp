// Frame cost against the 8.33 ms budget of a 120 Hz frame: idle trees, trees with a little
// per-frame work, the bubbles round, and a whole headless match (game time per wall time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "app/HeadlessEngine.h"
#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/bubbles/BubblesScenes.h"

namespace {

constexpr double BUDGET_MS = 1000.0 / 120.0;
constexpr double FRAME = 1.0 / 60.0;

class Idle : public engine::Component {};
class Busy : public engine::Component {
public:
    void Update() override { sum += engine::Time::DeltaTime(); }
    float sum = 0;
};

void Report(benchmark::State& state, double totalMs, double frames) {
    double ms = frames > 0 ? totalMs / frames : 0;
    state.counters["frame_ms"] = ms;
    state.counters["budget_ms"] = BUDGET_MS;
    state.counters["of_budget_%"] = ms / BUDGET_MS * 100.0;
}

template <class Fn>
void TimeFrames(benchmark::State& state, HeadlessEngine& h, Fn&& between) {
    double total = 0, frames = 0;
    for (auto _ : state) {
        between();
        auto t0 = std::chrono::steady_clock::now();
        h.Frame(FRAME);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    Report(state, total, frames);
}

// Roots of ten objects each (a root and nine children), every object with one component;
// `busyPerMille` of them also do per-frame work.
void Tree(benchmark::State& state) {
    const int objects = int(state.range(0));
    const int busyPerMille = int(state.range(1));
    HeadlessEngine h;
    int made = 0, busy = 0;
    while (made < objects) {
        auto* root = engine::GameObject::Create("Root");
        for (int i = 0; i < 10 && made < objects; ++i, ++made) {
            auto* go = i == 0 ? root : engine::GameObject::Create("Leaf", root);
            go->AddComponent<Idle>();
            if ((made * busyPerMille) / 1000 != ((made + 1) * busyPerMille) / 1000) {
                go->AddComponent<Busy>();
                ++busy;
            }
        }
    }
    for (int i = 0; i < 5; ++i) h.Frame(FRAME);
    TimeFrames(state, h, [] {});
    state.counters["objects"] = objects;
    state.counters["busy"] = busy;
}
BENCHMARK(Tree)->Args({1000, 0})->Args({16000, 0})->Args({1000, 10})->Args({16000, 10})->Unit(benchmark::kMillisecond);

// The single-player bubbles round, from its first frames on.
void BubblesRound(benchmark::State& state) {
    HeadlessEngine h;
    engine::Random::Set(std::make_shared<engine::SeededRandom>(7));
    engine::EventSystem::Ensure();
    RegisterGameScenes();
    CreatePersistentManagers();
    auto* boot = engine::GameObject::Create("Controller");
    engine::DontDestroyOnLoad(boot);
    boot->AddComponent<Norv::Game::VornaOuQuelta::Controllers::Controller>();
    SinglePlayerManager::Initialize();
    auto op = engine::SceneManager::LoadSceneAsync(BubblesScenes::SINGLE_PLAYER_SCENE);
    for (int i = 0; i < 600 && !op->IsDone(); ++i) h.Frame(FRAME);
    for (int i = 0; i < 120; ++i) h.Frame(FRAME);
    int frames = 0;
    TimeFrames(state, h, [&] {
        // Keep within the round: start it again when it ends.
        if (++frames % 1800 == 0 || !engine::SceneManager::IsLoaded(BubblesScenes::SINGLE_PLAYER_SCENE))
            engine::SceneManager::LoadSceneAsync(BubblesScenes::SINGLE_PLAYER_SCENE);
    });
    size_t objects = 0;
    h.eng.ForEachObject([&](engine::GameObject*) { return ++objects > 0; });
    state.counters["objects"] = double(objects);
    engine::Random::Set(nullptr);
}
BENCHMARK(BubblesRound)->Unit(benchmark::kMillisecond);

// A whole single-player match in the play_match tool; it prints its game and wall time.
void WholeMatch(benchmark::State& state) {
    double game = 0, wall = 0;
    for (auto _ : state) {
        std::string cmd = std::string(PLAY_MATCH_PATH) + " --seed 7 --from-start 2>&1";
        // The tool prints its wall time to 10 ms; time the whole run here instead.
        auto t0 = std::chrono::steady_clock::now();
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) {
            state.SkipWithError("play_match did not start");
            return;
        }
        char line[4096];
        bool found = false;
        while (std::fgets(line, sizeof line, p)) {
            const char* at = std::strstr(line, "s de jogo em");
            if (!at) continue;
            double g = 0, w = 0;
            const char* paren = line;
            for (const char* c = line; c < at; ++c)
                if (*c == '(') paren = c + 1;
            if (std::sscanf(paren, "%lf s de jogo em %lf s reais", &g, &w) == 2) {
                game += g;
                found = true;
            }
        }
        pclose(p);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!found) {
            state.SkipWithError("play_match printed no times");
            return;
        }
    }
    state.counters["game_per_wall"] = wall > 0 ? game / wall : 0;
    Report(state, wall * 1000.0, game / FRAME);
}
BENCHMARK(WholeMatch)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
