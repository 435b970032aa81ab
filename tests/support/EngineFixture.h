#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace testsupport {

// Boots a headless engine on a manual clock with in-memory preferences. The game's state lives
// as long as its engine, so each test starts from a fresh one.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        prefs = std::make_shared<engine::MemoryPreferenceStore>();
        RestartEngine();
        engine::Log::SetConsoleEnabled(false);
    }
    // Closes the running engine (if any) and boots a new one on the same clock and preferences,
    // as the next run of the game does.
    void RestartEngine() {
        eng.reset();
        engine::EngineOptions o;
        o.clock = clock;
        o.preferences = prefs;
        o.headless = true;
        eng = std::make_unique<engine::Engine>(o);
    }
    void TearDown() override {
        eng.reset();
        engine::Random::Set(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    static constexpr double FRAME = 1.0 / 60.0;
    void Step(int frames = 1, double dt = FRAME) {
        for (int i = 0; i < frames; ++i) {
            clock->Advance(dt);
            eng->Frame();
        }
    }
    // Steps frames of 1/60 s (the last one shorter) until `seconds` of real time passed.
    void StepSeconds(double seconds) {
        double left = seconds;
        while (left > 1e-9) {
            double dt = left < FRAME ? left : FRAME;
            Step(1, dt);
            left -= dt;
        }
    }
    template <class Pred>
    bool StepUntil(Pred p, int maxFrames = 100000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (p()) return true;
            Step();
        }
        return p();
    }
    void Register(const std::string& name, engine::SceneBuilder b) { eng->RegisterScene(name, std::move(b)); }
    // Loads a scene and steps until it is active.
    engine::Scene* LoadNow(const std::string& name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        auto op = engine::SceneManager::LoadSceneAsync(name, mode);
        StepUntil([&] { return op->IsDone(); }, 100);
        return engine::SceneManager::GetSceneByName(name);
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::MemoryPreferenceStore> prefs;
    std::unique_ptr<engine::Engine> eng;
    engine::LogCapture log;
};

}  // namespace testsupport
