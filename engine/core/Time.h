#pragma once
#include <chrono>
#include <memory>

namespace engine {

// Source of real time in seconds; tests use ManualClock.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() = 0;
};

class SteadyClock : public IClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

class ManualClock : public IClock {
public:
    double Now() override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0;
};

struct TimeState {
    double time = 0;          // scaled
    double unscaledTime = 0;  // real
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    long frameCount = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    int targetFrameRate = 60;
    bool vSync = true;
    float maximumDeltaTime = 0.25f;
    int scaledTimeHolds = 0;  // while above 0, scaled time stands still
};

// Reads the running engine's clock state.
class Time {
public:
    static double GetTime();
    static double UnscaledTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float s);
    // A hold stops scaled time (routines, tweens, fixed steps) without touching the time scale
    // the game set; real time runs on. Holds count: each Hold needs its Release.
    static void HoldScaledTime();
    static void ReleaseScaledTime();
    static bool ScaledTimeHeld();
    static long FrameCount();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float s);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void SetVSync(bool on);
    static bool VSync();
};

}  // namespace engine
