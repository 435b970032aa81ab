// The busiest physics frames of the penalty games against the 8.33 ms budget of a 120 Hz frame,
// as median and worst over the timed frames. A frame here is one engine frame that runs all the
// fixed steps its time asks for: a 60 Hz frame (one 0.02 s step on most frames) and a catch-up
// frame after a stall (the engine's 0.25 s cap: twelve steps), within the game's 30 s.
//   - the table with holes: both balls rolling under a tilt that changes every frame;
//   - a throw game (the racket): ten balls in flight, the wheel turning, twenty ray tests
//     through the camera a frame (the thrower's pick plus a hit check per ball).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/HeadlessEngine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/ui/Camera3D.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/mesa/Ball.h"
#include "minigames/mesa/Hole.h"
#include "minigames/mesa/MesaBuracoManager.h"
#include "minigames/penalty/ShootedObject.h"
#include "minigames/throwgames/RaqueteController.h"
#include "minigames/throwgames/RaqueteSceneChecker.h"
#include "minigames/throwgames/ThrowScenes.h"

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr double BUDGET_MS = 8.33;

struct Game {
    HeadlessEngine headless;
    explicit Game(const char* scene) {
        SetUpHeadlessSinglePlayer(7);
        SinglePlayerManager::Info->CurrentTurn = GameTurn::Make(TeamColor::Azul, GameState::Paga);
        engine::SceneManager::LoadSceneAsync(scene);
        for (int i = 0; i < 30; ++i) headless.Frame(FRAME);
    }
    ~Game() { engine::Random::Set(nullptr); }
};

// Times `frames` frames of `dt`, calling `before` (off the clock) ahead of each.
template <class Before>
void TimeFrames(benchmark::State& state, Game& game, double dt, Before before) {
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        game.headless.Frame(dt);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2], worst = ms.back();
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    state.counters["median_of_budget"] = median / BUDGET_MS;
    state.counters["worst_of_budget"] = worst / BUDGET_MS;
}

void TableFrame(benchmark::State& state, double dt) {
    Game game("Mesa");
    if (!MesaBuracoManager::Instance() || engine::FindObjectsOfType<Ball>().size() != 2) {
        state.SkipWithError("no table with two balls");
        return;
    }
    // The holes would take the balls out: they stay rolling, round and round under the tilt.
    for (auto* h : engine::FindObjectsOfType<Hole>()) h->SetEnabled(false);
    long frame = 0;
    TimeFrames(state, game, dt, [&] {
        const float a = float(frame++) * 0.07f;
        engine::Input::SetAcceleration({std::cos(a), std::sin(a), -1});
    });
}

void ThrowFrame(benchmark::State& state, double dt) {
    Game game("Minigame_Raquete");
    engine::Ref<engine::Camera3D> cam(engine::FindObjectOfType<engine::Camera3D>());
    if (!cam) {
        state.SkipWithError("no throw game");
        return;
    }
    // Balls do go in: the game must not end (and unload) under the benchmark.
    if (auto* c = RaqueteController::Instance()) c->maxScore = 1 << 20;
    std::vector<engine::Ref<engine::GameObject>> flying;
    long frame = 0;
    auto launch = [&](size_t i) {
        auto* go = engine::GameObject::Create("Voo" + std::to_string(i));
        go->SetPosition({-2.f + 0.4f * float(i), 0.5f, 0.5f});
        go->AddComponent<engine::SphereCollider3D>()->radius = ThrowLayout::OBJECT_RADIUS;
        auto* rb = go->AddComponent<engine::Rigidbody3D>();
        rb->SetVelocity({0.1f * float(i) - 0.5f, 6, 9});
        go->AddComponent<ShootedObject>()->Thrown();
        go->AddComponent<RaqueteSceneChecker>();
        return engine::Ref<engine::GameObject>(go);
    };
    TimeFrames(state, game, dt, [&] {
        ++frame;
        if (!cam) return;
        for (size_t i = 0; i < 10; ++i)
            if (flying.size() <= i) flying.push_back(launch(i));
            else if (!flying[i] || flying[i]->Position().y < 0.3f) {
                if (flying[i]) engine::Destroy(flying[i].Get());
                flying[i] = launch(i);
            }
        // The rays: the pick through the pointer and one toward each ball.
        for (int r = 0; r < 10; ++r) {
            const auto ray = cam->ScreenPointToRay({100.f * float(r), 400.f + float(frame % 600)});
            benchmark::DoNotOptimize(engine::Physics3D::Raycast({ray.origin, ray.direction}, 100));
        }
        for (auto& f : flying)
            if (f) {
                const engine::Vec3 eye = cam->PositionWorld();
                benchmark::DoNotOptimize(engine::Physics3D::Raycast({eye, engine::Normalized(f->Position() - eye)}, 100));
            }
    });
}

void BM_TableFrame(benchmark::State& state) { TableFrame(state, FRAME); }
void BM_TableCatchUpFrame(benchmark::State& state) { TableFrame(state, 0.25); }
void BM_ThrowGameFrame(benchmark::State& state) { ThrowFrame(state, FRAME); }
void BM_ThrowGameCatchUpFrame(benchmark::State& state) { ThrowFrame(state, 0.25); }

}  // namespace

BENCHMARK(BM_TableFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCatchUpFrame)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThrowGameFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThrowGameCatchUpFrame)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
