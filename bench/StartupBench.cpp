// Wall time of a first start and of a returning start, from the logo to the main menu, as
// the README's command runs them: `vorna --headless --data-dir DIR --until-scene MainMenu`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// Runs the game once; false when it did not reach the menu.
bool RunToMenu(const std::filesystem::path& dir, double* seconds) {
    std::string cmd = std::string(VORNA_PATH) + " --headless --data-dir " + dir.string() + " --until-scene MainMenu 2>&1";
    auto t0 = std::chrono::steady_clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char line[4096];
    bool reached = false;
    while (std::fgets(line, sizeof line, p)) reached = reached || std::strstr(line, "[App] Reached MainMenu");
    int status = pclose(p);
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return reached && status == 0;
}

std::filesystem::path Scratch() {
    auto dir = std::filesystem::temp_directory_path() / ("vorna-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

void FirstStart(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        auto dir = Scratch();
        double s = 0;
        if (!RunToMenu(dir, &s)) {
            state.SkipWithError("the menu was not reached");
            return;
        }
        total += s;
        std::filesystem::remove_all(dir);
    }
    state.counters["wall_ms"] = benchmark::Counter(total * 1000.0, benchmark::Counter::kAvgIterations);
}

void ReturningStart(benchmark::State& state) {
    auto dir = Scratch();
    double s = 0;
    if (!RunToMenu(dir, &s)) {
        state.SkipWithError("the first start did not reach the menu");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        if (!RunToMenu(dir, &s)) {
            state.SkipWithError("the menu was not reached");
            break;
        }
        total += s;
    }
    std::filesystem::remove_all(dir);
    state.counters["wall_ms"] = benchmark::Counter(total * 1000.0, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(ReturningStart)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
