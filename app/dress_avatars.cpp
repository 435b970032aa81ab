// Dresses the match's two avatars from the embedded backend headlessly and pictures the
// question screen: the player from a stored record, the bot from a seeded draw of the catalog.
// Prints each avatar's ids and the picture tag used per key, and writes the screen at a tall
// phone's and a tablet's shape.
//
//   dress_avatars [--seed N] [--out DIR] [--silhouette S] [--hat ID]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "app/HeadlessEngine.h"
#include "backend/BackendController.h"
#include "backend/Controller.h"
#include "backend/GameController.h"
#include "backend/NetworkController.h"
#include "backend/PlayerStruct.h"
#include "backend/avatar/AvatarManager.h"
#include "backend/avatar/DownloadedAvatarImages.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "foundation/framework/DataController.h"
#include "match/avatars/MatchSides.h"
#include "match/bots/AvatarRandomizer.h"
#include "match/bots/BotControllerBase.h"
#include "match/screens/QuizScenes.h"
#include "match/state/SinglePlayerManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendHttpDoor.h"
#include "platform/backend/BackendService.h"
#include "platform/images/ImageDownloader.h"

namespace {

// One step of game time. Frame limits below convert through it: 600 frames are 10 seconds, 1200
// are 20.
constexpr double FRAME = 1.0 / 60.0;

const char* KeyName(StoreTypes k) {
    switch (k) {
        case StoreTypes::Shirts: return "Shirts";
        case StoreTypes::Hairs: return "Hairs";
        case StoreTypes::Necklaces: return "Necklaces";
        case StoreTypes::Hats: return "Hats";
        case StoreTypes::Glasses: return "Glasses";
        case StoreTypes::HairsBack: return "HairsBack";
        case StoreTypes::HatsBack: return "HatsBack";
        case StoreTypes::ShirtsL: return "ShirtsL";
        case StoreTypes::ShirtsR: return "ShirtsR";
        case StoreTypes::Genre: return "Genre";
        case StoreTypes::Skin: return "Skin";
        // Kinds without a name here print as "?" rather than stopping the listing.
        default: return "?";
    }
}

// Prints the equipped ids first, then what was last asked for under each key, so an id can be
// compared with the picture tag it led to. An empty tag is printed as "(no picture)".
void Print(const char* who, const std::string& name, const AvatarEquip& e) {
    const PlayerAvatar a = e.GetEquips();
    std::printf("%s \"%s\": %s\n", who, name.c_str(), GenreName(e.Genre()));
    std::printf("  silhouette %s, hair %s, skinColor %s, shirt %s, necklace %s, glasses %s, hat %s\n", a.silhouette.c_str(), a.hair.c_str(),
                a.skinColor.c_str(), a.shirt.c_str(), a.necklace.c_str(), a.glasses.c_str(), a.hat.c_str());
    for (const auto& [key, asked] : e.LastAsked())
        std::printf("  %-9s %-40s %s\n", KeyName(key), asked.itemId.c_str(), asked.tag.empty() ? "(no picture)" : asked.tag.c_str());
    std::printf("  %d pictures put in place\n", e.AppliedPictures());
}

}  // namespace

// Returns 2 for a bad command line, 1 when a set-up step or a picture fails, and 0 when both
// pictures are written.
int main(int argc, char** argv) {
    uint32_t seed = 1;
    std::string out = ".", silhouette = "1", hat = "chapeu_palha";
    for (int i = 1; i < argc; ++i) {
        // An option in last place has no value to read, so it falls through to the usage text,
        // just like an unknown one.
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seed") && more) seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--out") && more) out = argv[++i];
        else if (!std::strcmp(argv[i], "--silhouette") && more) silhouette = argv[++i];
        else if (!std::strcmp(argv[i], "--hat") && more) hat = argv[++i];
        else {
            std::fprintf(stderr, "usage: dress_avatars [--seed N] [--out DIR] [--silhouette S] [--hat ID]\n");
            return 2;
        }
    }
    // The folder given by the build is only a fallback: a value already in the environment stays.
    // It is set before the engine is created.
    if (!std::getenv("GAME_ASSETS_DIR")) setenv("GAME_ASSETS_DIR", GAME_ASSETS_DIR, 0);
    HeadlessEngine h;
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    // Runs frames until done() holds or the limit is reached, then returns done() once more, so an
    // answer that arrives in the very last frame still counts.
    auto pump = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) h.Frame(FRAME);
        return done();
    };

    // The embedded backend on a SQLite file of a scratch folder, and a guest on it.
    const auto dir = std::filesystem::temp_directory_path() / ("dress-avatars-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The destructor removes the folder on every return from here on, the failing ones included.
    // The error_code form is used so that a failed removal can't throw out of a destructor.
    struct Cleanup {
        std::filesystem::path d;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    } cleanup{dir};
    std::string why;
    platform::BackendServiceOptions options;
    options.databasePath = (dir / "backend.sqlite").string();
    auto seedData = platform::BackendSeed::LoadDefault(&why);
    if (!seedData) {
        std::fprintf(stderr, "no catalog seed: %s\n", why.c_str());
        return 1;
    }
    options.seed = *seedData;
    std::shared_ptr<platform::BackendService> service = platform::BackendService::Open(std::move(options), &why);
    if (!service) {
        std::fprintf(stderr, "the backend did not start: %s\n", why.c_str());
        return 1;
    }
    auto http = platform::HttpClient::Shared();
    // The service is attached to the client's local side, and the BackendClient is given the
    // matching local URL, so its calls reach this process's own service.
    platform::BackendHttpDoor::RegisterLocal(http->Local(), service);
    auto client = std::make_shared<platform::BackendClient>(http, platform::BackendHttpDoor::LOCAL_URL);
    platform::BackendClient::SetShared(client);
    // Two flags, because an answer isn't yet a success: logged ends the wait on any reply, and ok
    // tells whether the login worked. A timeout leaves logged false and fails too.
    bool logged = false, ok = false;
    client->LoginWithCustomId("dress-avatars", true, [&](const platform::BackendCallResult& r) {
        ok = r.ok;
        logged = true;
    });
    if (!pump([&] { return logged; }, 600) || !ok) {
        std::fprintf(stderr, "the guest login failed\n");
        return 1;
    }
    Norv::Backend::NetworkController::SetInstance(
        std::make_shared<Norv::Backend::NetworkController>(std::make_unique<Norv::Backend::BackendController>(client, http)));
    auto downloader = std::make_shared<platform::ImageDownloader>(http, platform::ImageDownloader::Options{dir / "images"});
    AvatarImages::SetShared(std::make_shared<DownloadedAvatarImages>(downloader));

    // The catalog once, so the bot's draw sees every item.
    bool catalog = false;
    Norv::Backend::GameController::Instance()->LoadAllItems([&](const auto&) { catalog = true; }, nullptr);
    pump([&] { return catalog; }, 600);

    engine::EventSystem::Ensure();
    RegisterGameScenes();
    CreatePersistentManagers();
    // The player's stored record.
    PlayerStruct record;
    PlayerAvatar stored;
    stored.silhouette = silhouette;
    stored.hair = "cabelo_cacheado";
    stored.skinColor = "pele_clara";
    stored.shirt = "camiseta_amarela";
    stored.necklace = "colar_perolas";
    stored.glasses = "oculos_redondo";
    stored.hat = hat;
    record.PlayerAvatar = stored;
    // The record is stored before the sides are prepared, so the player's outfit is already there
    // when the avatars are set up.
    Keldrun::DataController::Add(record);
    // The bot's look: one draw of the catalog by the randomizer's rule.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
    BotControllerBase::SetBotName("Robô");
    BotControllerBase::SetAvatarEquips(AvatarRandomizer::Draw(Norv::Backend::GameController::Instance(), true));
    auto controller = engine::GameObject::Create("Controller");
    engine::DontDestroyOnLoad(controller);
    controller->AddComponent<Norv::Game::VornaOuQuelta::Controllers::Controller>()->currentPlayer->SetName("Jogadora");
    SinglePlayerManager::Initialize();
    MatchSides::PrepareSinglePlayer();
    auto* avatars = AvatarManager::Instance();
    // Both sides have to be finished: the catalog has answered and no picture is still pending. A
    // side that doesn't exist yet counts as unfinished, so the wait goes on.
    auto settled = [&] {
        for (auto* i : {avatars->PrimaryInit(), avatars->SecondaryInit()})
            if (!i || !i->CatalogAnswered() || i->avatarEquip->PendingPictures() > 0) return false;
        return true;
    };
    if (!pump(settled, 1200)) {
        std::fprintf(stderr, "the avatars were not dressed in time\n");
        return 1;
    }
    Print("Azul (jogadora)", avatars->PrimaryPlayer().nickname, *avatars->PrimaryAvatar());
    Print("Amarelo (robô)", avatars->SecondaryPlayer().nickname, *avatars->SecondaryAvatar());

    engine::SceneManager::LoadSceneAsync(QuizScenes::VORNA_OU_QUELTA_SCENE);
    // This condition never holds, so exactly 90 frames run, 1.5 seconds of game time, for the
    // asynchronous load to finish and the screen to settle.
    pump([] { return false; }, 90);
    std::filesystem::create_directories(out);
    int code = 0;
    // The layout uses the full size and the picture half of it: 1080x2400 is drawn at 540x1200,
    // and 1536x2048 at 768x1024. The file name carries the full size.
    for (auto [w, hgt] : {std::pair{1080, 2400}, {1536, 2048}}) {
        engine::Screen::SetSize(w, hgt);
        engine::RendererOptions ro;
        ro.headless = true;
        ro.width = w / 2;
        ro.height = hgt / 2;
        engine::Renderer renderer(ro);
        // One frame has to run after the size change, so that the scene is laid out for the new
        // shape before it is saved.
        h.Frame(FRAME);
        const std::string path = (std::filesystem::path(out) / ("avatars_" + std::to_string(w) + "x" + std::to_string(hgt) + ".png")).string();
        if (renderer.Ok() && renderer.SaveScreenshot(path)) std::printf("wrote %s\n", path.c_str());
        else {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            // A failed picture is remembered in the exit code, but the loop goes on, so the other
            // shape is still tried.
            code = 1;
        }
    }
    return code;
}
