// Frame times while hostile answers arrive, and the time quitting takes with a request in
// flight, each beside the 8.33 ms frame budget of a 120 Hz screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "app/HeadlessEngine.h"
#include "engine/core/Dispatcher.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/HttpClient.h"
#include "tests/http/LoopbackServer.h"

namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 120.0;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// `kind` is the benchmark's Arg. A new kind needs its own case here, an Arg at the registration
// and a label at the end of the benchmark, since other values fall into the trickle case.
testsupport::CannedResponse Hostile(int kind) {
    testsupport::CannedResponse r;
    switch (kind) {
        case 0:  // 100 MB, no length declared
            r.fillBytes = size_t(100) << 20;
            r.declareLength = false;
            break;
        case 1:  // about 1 MB that decodes to 1000 MiB
            // Compressed here, before the timed loop starts, so the cost of building the body is
            // not charged to a frame.
            r.body = testsupport::GzipOfZeros(size_t(1000) << 20);
            r.headers = {{"Content-Encoding", "gzip"}};
            break;
        default:  // one byte a second until the time-out
            r.body = R"({"Title":"x"})";
            r.trickle = true;
            break;
    }
    return r;
}

// Each iteration is one frame. At most one request is in flight, and the frame after its callback
// sends the next, so sending is part of the measured time.
void BM_FrameWhileHostileAnswerArrives(benchmark::State& state) {
    HeadlessEngine headless;
    testsupport::LoopbackServer server;
    server.Enqueue(Hostile(int(state.range(0))));
    platform::HttpClient client;
    bool inFlight = false;
    int finished = 0;
    double worst = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!inFlight) {
            inFlight = true;
            auto request = platform::HttpRequest::Get(server.BaseUrl() + "/questions/random", platform::HttpPolicy{0.5, 0, 0});
            // Yields just the body's size as the parsed result, so no large value is carried to
            // the callback.
            request.parse = [](std::string_view body, std::string&) -> std::any { return body.size(); };
            client.Send(std::move(request), [&](const platform::HttpResponse&) {
                inFlight = false;
                ++finished;
            });
        }
        headless.Frame(1.0 / 120.0);
        const double ms = Ms(Clock::now() - start);
        worst = std::max(worst, ms);
        total += ms;
        ++frames;
        // Real time for the transfer to move on; not part of the frame.
        state.PauseTiming();
        // Without this pause the 3000 frames could be over before much had arrived. It adds at
        // least 3000 x 0.2 ms = 0.6 s of real time per kind.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
    }
    state.counters["mean_frame_ms"] = frames ? total / double(frames) : 0;
    state.counters["worst_frame_ms"] = worst;
    state.counters["budget_ms"] = FRAME_BUDGET_MS;
    state.counters["answers"] = finished;
    state.SetLabel(state.range(0) == 0 ? "100 MB body" : state.range(0) == 1 ? "gzip bomb" : "one byte a second");
}
BENCHMARK(BM_FrameWhileHostileAnswerArrives)->Arg(0)->Arg(1)->Arg(2)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Quitting = destroying the workers while a server holds the answer back.
void BM_QuitWithARequestInFlight(benchmark::State& state) {
    HeadlessEngine headless;
    testsupport::LoopbackServer server;
    server.Enqueue({200, "", {}, true});
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The transport gets a plain pointer to the pool and does not own it, so the pool has to
        // outlive the client.
        auto pool = std::make_unique<engine::TaskPool>(1);
        auto client = std::make_unique<platform::HttpClient>(
            std::vector<std::shared_ptr<platform::IHttpTransport>>{std::make_shared<platform::CurlTransport>(pool.get())});
        const int before = server.RequestCount();
        // Two requests against a single worker, so quitting can meet one in progress and another
        // still waiting.
        client->Get(server.BaseUrl() + "/questions/random", [](const platform::HttpResponse&) {}, platform::HttpPolicy{10, 0, 0});
        client->Get(server.BaseUrl() + "/questions/random", [](const platform::HttpResponse&) {}, platform::HttpPolicy{10, 0, 0});
        // Holds the clock until the server has seen a request, so the quit meets a transfer under
        // way. It gives up after 5000 waits of 1 ms, about five seconds, and measures anyway.
        for (int i = 0; i < 5000 && server.RequestCount() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
        const auto start = Clock::now();
        // Client before pool: the transport inside the client still points at the pool. Both
        // resets count toward the quit time.
        client.reset();
        pool.reset();
        worst = std::max(worst, Ms(Clock::now() - start));
        state.PauseTiming();
        // Runs after the client is gone and outside the timing, so leftovers of one iteration do
        // not reach the next.
        headless.Frame(1.0 / 120.0);  // the aborted answer arrives and is dropped
        state.ResumeTiming();
    }
    state.counters["worst_quit_ms"] = worst;
    state.counters["budget_ms"] = FRAME_BUDGET_MS;
}
BENCHMARK(BM_QuitWithARequestInFlight)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
