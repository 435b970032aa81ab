// Entry point: a window when there is a display (or headless with --headless), running the
// scene table from the start scene.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>
#include <chrono>

#include "app/GameScenes.h"
#include "backend/startup/ProgressManager.h"
#include "platform/storage/ProtectedStore.h"
#include "backend/GameController.h"
#include "platform/ads/MobileAds.h"
#include "platform/backend/BackendLocalSetup.h"
#include "platform/images/ImageDownloader.h"
#include "backend/avatar/DownloadedAvatarImages.h"
#include "platform/reports/LocalReportLog.h"
#include "app/SceneTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "foundation/modal/PagedModalController.h"

namespace {

struct Args {
    bool headless = false;
    std::string scene;
    std::string screenshot;
    double at = 0;
    long frames = -1;
    double seconds = -1;
    std::string dataDir;
    std::string untilScene;
    int screenWidth = 0, screenHeight = 0;
};

// A headless run that waits for a scene gives up after this much game time.
constexpr double UNTIL_SCENE_LIMIT_SECONDS = 60;

void Usage() {
    std::puts(
        "vorna [--headless] [--scene NAME] [--screenshot PATH --at SECONDS] [--frames N] [--seconds S]\n"
        "      [--data-dir DIR] [--until-scene NAME] [--screen WxH]\n"
        "  --headless      no window; a virtual clock, as fast as the machine allows\n"
        "  --scene NAME    start at this scene (development)\n"
        "  --screenshot P  write a PNG of the frame at game time --at, then exit\n"
        "  --frames N / --seconds S   stop after N frames / S seconds of game time\n"
        "  --data-dir DIR  keep preferences, the protected store and the embedded backend in DIR\n"
        "                  (headless runs without it keep everything in memory)\n"
        "  --until-scene NAME  end when that scene has loaded (exit 1 after 60 s of game time)\n"
        "  --screen WxH    the screen's shape in pixels (default 1080x1920; drawn at half size)");
}

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (k == "--headless") a.headless = true;
        else if (k == "--scene" || k == "--screenshot" || k == "--at" || k == "--frames" || k == "--seconds" ||
                 k == "--data-dir" || k == "--until-scene" || k == "--screen") {
            const char* v = next();
            if (!v) return false;
            if (k == "--screen") {
                int w = 0, h = 0;
                char x = 0;
                if (std::sscanf(v, "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 2 || h < 2 || w > 8192 || h > 8192)
                    return false;
                a.screenWidth = w;
                a.screenHeight = h;
            } else if (k == "--scene") a.scene = v;
            else if (k == "--data-dir") a.dataDir = v;
            else if (k == "--until-scene") a.untilScene = v;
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
    // A first try on a machine without a display (no options at all): it runs the start-up
    // chain up to the main menu and says what it did and what to run next, quietly otherwise.
    const bool firstTry = headless && !args.headless && args.frames < 0 && args.seconds < 0 && args.screenshot.empty() &&
                          args.untilScene.empty() && args.scene.empty();
    if (firstTry) {
        args.untilScene = "MainMenu";
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        std::printf("Vorna ou Quelta: sem tela neste computador, o jogo roda sem janela num relógio virtual,\n"
                    "do logo até o menu principal (como um primeiro acesso, entrando como convidado).\n");
        std::fflush(stdout);
    }
    // Headless with nothing to stop it: a short run, so scripts and CI finish.
    bool waitsForScene = !args.untilScene.empty();
    if (headless && args.frames < 0 && args.seconds < 0 && args.screenshot.empty())
        args.seconds = waitsForScene ? UNTIL_SCENE_LIMIT_SECONDS : 10;

    // Where the player's data lives: the given folder, else the user's data directory for a
    // window; headless runs without a folder keep everything in memory.
    std::filesystem::path dataDir = args.dataDir;
    if (dataDir.empty() && !headless) dataDir = engine::UserDataDirectory("vorna-ou-quelta");

    auto manual = std::make_shared<engine::ManualClock>();
    engine::EngineOptions opts;
    opts.headless = headless;
    if (headless) opts.clock = manual;
    if (!dataDir.empty()) opts.preferences = std::make_shared<engine::JsonFilePreferenceStore>(dataDir / "preferences.json");
    engine::Engine eng(opts);
    // Secrets (the device account) apart from the preferences, in a private file.
    if (!dataDir.empty())
        platform::IProtectedStore::SetShared(
            std::make_shared<platform::FileProtectedStore>(dataDir / platform::FileProtectedStore::FILE_NAME));

    engine::RendererOptions ropt;
    ropt.headless = headless;
    if (args.screenWidth > 0) {
        engine::Screen::SetSize(args.screenWidth, args.screenHeight);
        ropt.width = args.screenWidth / 2;
        ropt.height = args.screenHeight / 2;
    }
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
    // On the virtual clock, ad events land in the same frame on every run.
    if (headless) platform::ads::MobileAds::SetSettleEachFrame(true);
    CreatePersistentManagers();
    // Crash, analytics and push reports go to files beside the preferences (none in memory runs).
    if (!dataDir.empty()) platform::LocalReportLog::SetDirectory(dataDir / "reports");
    // The backend: the configured server, or the in-process service on a file beside the
    // preferences (memory without a data folder).
    platform::BackendClient::SetShared(platform::CreateConfiguredBackendClient(
        platform::HttpClient::Shared(), dataDir.empty() ? ":memory:" : (dataDir / "backend.sqlite").string()));
    // Catalog pictures are fetched into a cache folder as soon as their items are filed; the
    // loading screen waits for the owned ones.
    std::shared_ptr<platform::ImageDownloader> images;
    if (!dataDir.empty()) {
        images = std::make_shared<platform::ImageDownloader>(platform::HttpClient::Shared(),
                                                             platform::ImageDownloader::Options{dataDir / "images"});
        Norv::Backend::GameController::Instance()->SetImagePrefetch([images](const std::string& url) { images->Start(url); });
        std::weak_ptr<platform::ImageDownloader> weakImages = images;
        ProgressManager::imageFetch = [weakImages]() -> ProgressManager::ImageFetch {
            return [weakImages](const std::string& url, std::function<void(bool)> done) {
                auto downloader = weakImages.lock();
                if (!downloader) {
                    done(false);
                    return;
                }
                downloader->Fetch(url, [done](const platform::ImageResult& r) { done(r.ok); });
            };
        };
    }
    // The avatars dress with the same pictures; a run in memory keeps them in a scratch folder.
    std::filesystem::path scratchImages;
    if (!images) {
        scratchImages = std::filesystem::temp_directory_path() / ("vorna-images-" + std::to_string(::getpid()));
        images = std::make_shared<platform::ImageDownloader>(platform::HttpClient::Shared(),
                                                             platform::ImageDownloader::Options{scratchImages});
    }
    AvatarImages::SetShared(std::make_shared<DownloadedAvatarImages>(images));
    struct RemoveScratch {
        std::filesystem::path dir;
        ~RemoveScratch() {
            std::error_code ec;
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    } removeScratch{scratchImages};
    // Every scene that loads is named on the console; --until-scene stops at its scene.
    bool reachedScene = false;
    engine::SceneManager::SceneLoaded().Add([&](engine::Scene* scene, engine::LoadSceneMode) {
        engine::Log::Info("[Scene] " + scene->Name());
        if (firstTry) std::printf("  [cena] %s\n", scene->Name().c_str());
        if (waitsForScene && scene->Name() == args.untilScene) reachedScene = true;
    });
    // Nobody taps a headless run: on a first start it plays as a guest, as a new player would.
    double guestTapAt = -1;
    double pagedTapAt = 0;
    std::string start = args.scene.empty() ? DefaultScene() : args.scene;
    if (!engine::SceneManager::IsRegistered(start)) {
        engine::Log::Error("Unknown scene: " + start);
        return 2;
    }
    engine::SceneManager::LoadSceneAsync(start);

    int code = 0;
    for (long frame = 0;; ++frame) {
        if (reachedScene) {
            engine::Log::Info("[App] Reached " + args.untilScene);
            break;
        }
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
        if (headless && args.screenshot.empty()) {
            // The first run's ranking introduction is read through to its end.
            if (auto* paged = engine::FindObjectOfType<Keldrun::PagedModalController>())
                if (paged->IsAlive() && engine::Time::UnscaledTime() >= pagedTapAt) {
                    pagedTapAt = engine::Time::UnscaledTime() + 1;
                    engine::Log::Info("[App] Headless run: reading page " + std::to_string(paged->PageIndex() + 1));
                    paged->OnContinue();
                }
            auto* guest = engine::GameObject::Find("Convidado");
            bool shown = guest && guest->ActiveInHierarchy();
            if (!shown) guestTapAt = -1;
            else if (guestTapAt < 0) guestTapAt = engine::Time::UnscaledTime() + 1;
            else if (engine::Time::UnscaledTime() >= guestTapAt) {
                engine::Log::Info("[App] Headless run: playing as a guest");
                if (auto* b = guest->GetComponent<engine::Button>()) b->Click();
                guestTapAt = -1;
            }
        }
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
    if (waitsForScene && !reachedScene) {
        engine::Log::Error("[App] " + args.untilScene + " was not reached");
        code = 1;
    }
    if (firstTry) {
        std::printf("%s após %.0f s de jogo.\n"
                    "Para jogar numa janela: rode ./scripts/play.sh numa sessão com tela (DISPLAY ou WAYLAND_DISPLAY).\n"
                    "Uma partida inteira sem janela, do logo ao menu, por toques roteirizados:\n"
                    "  ./build/release/app/play_match --from-launch --seed 3\n"
                    "Outras opções: ./build/release/app/vorna --help\n",
                    reachedScene ? "Menu principal alcançado" : "O menu principal não foi alcançado", engine::Time::UnscaledTime());
    }
    return code;
}
