#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// An engine for the headless tools: a manual clock, in-memory preferences, errors only on
// the console.
struct HeadlessEngine {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine eng{Options(clock)};

    HeadlessEngine() { engine::Log::SetConsoleLevel(engine::LogLevel::Error); }
    void Frame(double dt) {
        clock->Advance(dt);
        eng.Frame();
    }

private:
    static engine::EngineOptions Options(const std::shared_ptr<engine::ManualClock>& clock) {
        engine::EngineOptions o;
        o.clock = clock;
        o.headless = true;
        o.preferences = std::make_shared<engine::MemoryPreferenceStore>();
        return o;
    }
};
