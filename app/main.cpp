// Entry point: a window when there is a display (or headless with --headless), running the
// scene table from the start scene.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <chrono>

#include "app/GameScenes.h"
#include "app/GuestSession.h"
#include "backend/DeviceIdentifier.h"
#include "backend/GameController.h"
#include "platform/backend/BackendLocalSetup.h"
#include "platform/images/ImageDownloader.h"
#include "platform/reports/LocalReportLog.h"
#include "app/SceneTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace {

struct Args {
    bool headless = false;
    std::string scene;
    std::string screenshot;
    double at = 0;
    long frames = -1;
    double seconds = -1;
};

void Usage() {
    std::puts(
        "vorna [--headless] [--scene NAME] [--screenshot PATH --at SECONDS] [--frames N] [--seconds S]\n"
        "  --headless      no window; a virtual clock, as fast as the machine allows\n"
        "  --scene NAME    start at this scene (development)\n"
        "  --screenshot P  write a PNG of the frame at game time --at, then exit\n"
        "  --frames N / --seconds S   stop after N frames / S seconds of game time");
}

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (k == "--headless") a.headless = true;
        else if (k == "--scene" || k == "--screenshot" || k == "--at" || k == "--frames" || k == "--seconds") {
            const char* v = next();
            if (!v) return false;
            if (k == "--scene") a.scene = v;
            else if (k == "--screenshot") a.screenshot = v;
            else if (k == "--at") a.at = std::atof(v);
            else if (k == "--frames") a.frames = std::atol(v);
            else a.seconds = std::atof(v);
        } else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool headless = args.headless || ((!display || !*display) && (!wayland || !*wayland));
    // Headless with nothing to stop it: a short run, so scripts and CI finish.
    if (headless && args.frames < 0 && args.seconds < 0 && args.screenshot.empty()) args.seconds = 10;

    auto manual = std::make_shared<engine::ManualClock>();
    engine::EngineOptions opts;
    opts.headless = headless;
    if (headless) opts.clock = manual;
    // A player's settings and volumes last between runs; headless runs start clean.
    if (!headless)
        opts.preferences = std::make_shared<engine::JsonFilePreferenceStore>(engine::UserDataDirectory("vorna-ou-quelta") /
                                                                            "preferences.json");
    engine::Engine eng(opts);

    engine::RendererOptions ropt;
    ropt.headless = headless;
    ropt.title = "Vorna ou Quelta";
    auto renderer = std::make_unique<engine::Renderer>(ropt);
    if (!renderer->Ok() && !headless) {
        engine::Log::Warning("No window; running headless");
        headless = true;
        ropt.headless = true;
        renderer = std::make_unique<engine::Renderer>(ropt);
    }
    if (!headless) renderer->Install();

    RegisterScenes();
    CreatePersistentManagers();
    // Crash, analytics and push reports go to files beside the preferences (none headless).
    if (!headless) platform::LocalReportLog::SetDirectory(engine::UserDataDirectory("vorna-ou-quelta") / "reports");
    // The backend: the configured server, or the in-process service on a file beside the
    // preferences (memory for headless runs).
    platform::BackendClient::SetShared(platform::CreateConfiguredBackendClient(
        platform::HttpClient::Shared(),
        headless ? ":memory:" : (engine::UserDataDirectory("vorna-ou-quelta") / "backend.sqlite").string()));
    // A guest account until the login screen exists.
    StartGuestSession(DeviceIdentifier::Get());
    // Catalog pictures are fetched into a cache folder as soon as their items are filed.
    std::shared_ptr<platform::ImageDownloader> images;
    if (!headless) {
        images = std::make_shared<platform::ImageDownloader>(
            platform::HttpClient::Shared(),
            platform::ImageDownloader::Options{engine::UserDataDirectory("vorna-ou-quelta") / "images"});
        Norv::Backend::GameController::Instance()->SetImagePrefetch([images](const std::string& url) { images->Start(url); });
    }
    std::string start = args.scene.empty() ? DefaultScene() : args.scene;
    if (!engine::SceneManager::IsRegistered(start)) {
        engine::Log::Error("Unknown scene: " + start);
        return 2;
    }
    engine::SceneManager::LoadSceneAsync(start);

    int code = 0;
    for (long frame = 0;; ++frame) {
        if (args.frames >= 0 && frame >= args.frames) break;
        if (AppQuitRequested()) break;
        if (args.seconds >= 0 && engine::Time::UnscaledTime() >= args.seconds - 1e-9) break;
        int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
        if (headless) {
            manual->Advance(1.0 / fps);
        } else {
            if (!renderer->PumpEvents()) break;
        }
        auto begin = std::chrono::steady_clock::now();
        eng.Frame();
        if (!args.screenshot.empty() && engine::Time::UnscaledTime() >= args.at - 1e-9) {
            code = renderer->SaveScreenshot(args.screenshot) ? 0 : 1;
            if (code == 0) engine::Log::Info("Screenshot written: " + args.screenshot);
            break;
        }
        if (!headless) {
            // Vsync usually paces us; this keeps the target rate without it.
            std::this_thread::sleep_until(begin + std::chrono::duration<double>(1.0 / fps));
        }
    }
    return code;
}
