// Re-dressing both avatars from the disk cache: each round starts a downloader with an empty
// memory over a cache folder filled once, dresses the player's and the opponent's rigs from
// their records (the catalog already answered) and waits until every picture is in place.
// Frames run on a manual clock, so the time measured is the game's work: reading, decoding and
// putting each avatar's ten pictures (twice: once on the new body, once from the catalog). Compare with the 8.33 ms frame budget.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "backend/avatar/AvatarManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/avatar/EmbeddedAvatarBackend.h"

namespace {

struct Bench {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<engine::Engine> eng;
    avatartest::EmbeddedAvatarBackend backend;
    AvatarManager* manager = nullptr;
    int frames = 0;

    bool Pump(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            clock->Advance(1.0 / 60);
            eng->Frame();
            ++frames;
        }
        return done();
    }
    bool Setup() {
        engine::EngineOptions o;
        o.clock = clock;
        o.headless = true;
        o.preferences = std::make_shared<engine::MemoryPreferenceStore>();
        eng = std::make_unique<engine::Engine>(o);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        std::string why;
        if (!backend.Start("bench", [&](const std::function<bool()>& d) { return Pump(d); }, &why)) {
            std::fprintf(stderr, "backend: %s\n", why.c_str());
            return false;
        }
        manager = AvatarManager::Ensure();
        return Dress();  // fills the disk cache
    }
    bool Settled() {
        for (auto* i : {manager->PrimaryInit(), manager->SecondaryInit()})
            if (!i->CatalogAnswered() || i->avatarEquip->PendingPictures() > 0) return false;
        return true;
    }
    bool Dress() {
        manager->PrimaryAvatar("Ana", avatartest::StoredFemale());
        manager->SecondaryAvatar("Robô", avatartest::DrawnMale());
        return Pump([&] { return Settled(); });
    }
};

void RedressBothFromTheDiskCache(benchmark::State& state) {
    Bench b;
    if (!b.Setup()) {
        state.SkipWithError("no backend");
        return;
    }
    int pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh downloader: nothing in memory, every picture read from the disk cache.
        auto downloader = std::make_shared<platform::ImageDownloader>(
            b.backend.http, platform::ImageDownloader::Options{b.backend.dir / "images"});
        AvatarImages::SetShared(std::make_shared<DownloadedAvatarImages>(downloader));
        const int before = b.manager->PrimaryAvatar()->AppliedPictures() + b.manager->SecondaryAvatar()->AppliedPictures();
        b.frames = 0;
        state.ResumeTiming();
        if (!b.Dress()) {
            state.SkipWithError("not dressed");
            return;
        }
        pictures = b.manager->PrimaryAvatar()->AppliedPictures() + b.manager->SecondaryAvatar()->AppliedPictures() - before;
    }
    // Pictures put in place per re-dress (the body's redraw, then the catalog's) and the frames it spans.
    state.counters["pictures"] = pictures;
    state.counters["frames"] = b.frames;
    state.counters["budget_ms"] = 8.33;
}
BENCHMARK(RedressBothFromTheDiskCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
