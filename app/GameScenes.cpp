/*
 * Assembles the running game: it gives each known scene name a builder, creates the long-lived
 * managers and connects them through hooks. The scene table feeds both the fader and the
 * registration, so the two agree on names. Registration puts the real screens in first and notes
 * their names, then fills what is left with placeholders. Manager creation can be repeated, since
 * the managers created directly here are guarded by an instance check and the hooks are simply
 * assigned again. The headless set-up runs all of this in a fixed order that keeps seeded matches
 * repeatable.
 */
#include "app/GameScenes.h"

#include <set>

#include "app/GameMatchServices.h"
#include "app/StartupScenes.h"
#include "backend/login/LoginModalController.h"
#include "backend/startup/InitialLoadingController.h"
#include "backend/startup/LogoController.h"
#include "backend/startup/SplashScreenController.h"
#include "minigames/fakefloor/FakeFloorScene.h"
#include "backend/Controller.h"
#include "foundation/ads/AdManager.h"
#include "backend/NetworkChecker.h"
#include "menus/MainMenu.h"
#include "platform/ads/MobileAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"
#include "backend/avatar/AvatarManager.h"
#include "match/avatars/MatchSides.h"
#include "match/bots/AvatarRandomizer.h"
#include "match/bots/BotControllerBase.h"
#include "match/state/SinglePlayerManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/modal/ModalScenes.h"
#include "foundation/modal/QuitManager.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/ui/Palette.h"
#include "foundation/ui/SoundHooks.h"
#include "match/pause/PauseController.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"
#include "foundation/raycast/BlockRaycastController.h"
#include "foundation/raycast/BlockRaycastScene.h"
#include "foundation/scenes/SceneNames.h"
#include "foundation/scenes/RaycastCanvasManager.h"
#include "foundation/sound/SoundManager.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"
#include "match/transitions/TransitionManager.h"
#include "minigames/bubbles/BubblesScenes.h"
#include "minigames/penalty/RouletteController.h"
#include "minigames/penalty/RouletteScene.h"
#include "minigames/shockwire/ShockWireScene.h"
#include "minigames/mesa/MesaScene.h"
#include "match/lobby/DisconnectController.h"
#include "match/lobby/LobbyManager.h"
#include "match/lobby/LobbyScenes.h"
#include "minigames/throwgames/ThrowScenes.h"
#include "match/screens/QuizScenes.h"
#include "match/endgame/EndGameController.h"
#include "match/endgame/EndGameRageController.h"
#include "match/endgame/EndGameScenes.h"

using Keldrun::SceneName;

namespace {
// Raised by the quit hook and read through AppQuitRequested; nothing here lowers it again, so a
// request stands for the rest of the process.
bool g_quitRequested = false;
}

const Keldrun::SceneTable& GameSceneTable() {
    // Filled on the first call and kept for the whole process, so callers may hold the returned
    // reference.
    static const Keldrun::SceneTable table = [] {
        Keldrun::SceneTable t;
        for (const auto& [value, name] : Keldrun::SceneNames::TABLE) t.emplace_back(value, name);
        return t;
    }();
    return table;
}

const std::vector<std::string>& NamedOnlyScenes() {
    // These names have no enum value, so the fader's table cannot reach them. They are listed so
    // that registration can give a placeholder to those without a real builder.
    static const std::vector<std::string> names = {Keldrun::SceneNames::ROUND, Keldrun::SceneNames::RESULT,
                                                   Keldrun::SceneNames::BUBBLES_TUTORIAL, "GenericModal",
                                                   "GenericCloseModal", "DoubleModal", "PagedModal",
                                                   "GenericRedirect", "BlockRaycast", "LoginSSO", "Logo"};
    return names;
}

// Also runs again after a connectivity restart, so each step must stand being repeated. A manager
// added here needs its own instance check or a Create that copes with a second call.
void CreatePersistentManagers() {
    Keldrun::RaycastCanvasManager::Create();
    Keldrun::FadeManager::Create(GameSceneTable());
    if (!Keldrun::SoundManager::Instance()) engine::GameObject::Create("SoundManager")->AddComponent<Keldrun::SoundManager>();
    NotificationManager::Create();
    TransitionManager::Create();
    if (!Keldrun::ModalManager::Instance()) engine::GameObject::Create("ModalManager")->AddComponent<Keldrun::ModalManager>();
    // The modal manager gets its scene names through this hook from the fader, so pop-ups and
    // faded loads use the same table.
    Keldrun::ModalManager::sceneNames = [](SceneName s) { return Keldrun::FadeManager::GetSceneNameByEnum(s); };
    Keldrun::SoundHooks::PlaySound = [](std::string id) { Keldrun::SoundManagerStruct::PlaySound(id); };
    // Made again after the connectivity restart: a hook set by the app (or a test) stays.
    if (!Keldrun::QuitManager::quitHook) Keldrun::QuitManager::quitHook = [] { g_quitRequested = true; };
    // The round quotas until the backend serves its title data.
    if (Norv::Game::VornaOuQuelta::Controllers::Controller::Settings->empty())
        Norv::Game::VornaOuQuelta::Controllers::Controller::LoadDefaultSettings();
    // From here on the match rules reach the game through this object. A repeated call swaps in a
    // new one, which loses nothing because the class keeps no data.
    MatchServices::Set(std::make_shared<GameMatchServices>());
    // Ads: slots and placements from the asset; the manager lives for the run.
    AdManager::Create(AdSettings::Load());
    // The menus ask the connectivity watcher before going online.
    MainMenu::internetConnection = [] {
        auto* watcher = BackgroundTasks::NetworkChecker::Instance();
        // A missing watcher counts as connected, so the menus are not blocked in runs that never
        // create one.
        return !watcher || watcher->InternetConnection();
    };
    AvatarManager::Ensure();
    CreateOnlineManagers();
}

// The managers are created only when absent, while the hooks below are assigned on each call. None
// of the hooks keeps a manager pointer, so they stay valid if a manager is replaced later.
void CreateOnlineManagers() {
    using GameClient::ConnectionManager;
    if (!ConnectionManager::Instance()) engine::GameObject::Create("ConnectionManager")->AddComponent<ConnectionManager>();
    if (!Multiplayer::MultiplayerManager::Instance()) {
        // The roster's dispatcher lives on its persistent object.
        auto* go = engine::GameObject::Create("MultiplayerManager");
        // The dispatcher is added first so that it can be handed to the roster in the same
        // statement that creates the roster. Sharing one object gives both the same lifetime.
        auto* difuser = go->AddComponent<GameClient::MessageDifuser>();
        go->AddComponent<Multiplayer::MultiplayerManager>()->messageDifuser = difuser;
    }
    Multiplayer::MultiplayerManager::openOpponentLeftScreen = [] {
        // Single mode replaces the loaded scenes, so the match screens do not stay behind the
        // disconnect screen.
        Keldrun::FadeManager::LoadScene(SceneName::Online_Disconnect, engine::LoadSceneMode::Single, {}, 0.5f,
                                        Keldrun::FadeImageMode::VornaOuQuelta);
    };
    auto online = [] {
        // The manager is looked up on every question instead of being captured, and none at all
        // reads as offline.
        auto* c = ConnectionManager::Instance();
        return c && c->IsConnected();
    };
    // The match's one online switch; the pause reads it too.
    TransitionManager::isConnected = online;
    PauseController::brutalDisconnectRoom = [] {
        // The false is the same "silent" argument that GameMatchServices::DisconnectRoom passes
        // on, so leaving from the pause is not silent.
        if (auto* c = ConnectionManager::Instance()) c->BrutalDisconnectRoom(false);
    };
}

bool AppQuitRequested() { return g_quitRequested; }

namespace {
// A plain screen that says which scene this is; stands in until the screen is built.
void BuildPlaceholder(const std::string& name) {
    auto* canvas = engine::CreateCanvas("Placeholder", 0);
    auto* bg = engine::CreateImage(canvas->gameObject(), "Background", Keldrun::Palette::BACKGROUND);
    engine::RectTransform::Of(bg->gameObject())->Stretch();
    auto* label = engine::CreateText(canvas->gameObject(), "Title", "", 56);
    // The scene name goes in through SetPlainText rather than through CreateText, whose string may
    // carry markup, so it is shown literally.
    label->SetPlainText(name + "\n(em construção)");
}
}  // namespace

// Must run before any of these scenes is loaded. A new screen needs a reg call above the two
// closing loops; without it the scene still loads, but shows only the placeholder.
void RegisterGameScenes() {
    // Names that already have a real builder. The loops at the end skip them, which keeps a
    // placeholder from being registered over a finished screen.
    std::set<std::string> built;
    auto reg = [&](const std::string& name, engine::SceneBuilder b) {
        engine::SceneManager::Register(name, std::move(b));
        built.insert(name);
    };
    reg(Keldrun::RaycastCanvasManager::SCENE_NAME, [](engine::Scene&) { Keldrun::RaycastCanvasManager::BuildScene(); });
    Keldrun::RegisterModalScenes();
    // RegisterModalScenes registers its scenes itself and does not go through reg, so their names
    // are added to the set by hand. A modal added there must be added here too, or the closing
    // loops would register a placeholder under its name.
    for (const char* n : {Keldrun::SceneNames::Of(SceneName::ModalBackground), "GenericModal", "GenericCloseModal",
                          "DoubleModal", "PagedModal", "GenericRedirect", Keldrun::SceneNames::Of(SceneName::PopUp_Quit)})
        built.insert(n);
    reg(Keldrun::SceneNames::Of(SceneName::PopUp_Pause), [](engine::Scene&) { BuildPausePopUpScene(); });
    reg(BlockRaycastController::SCENE_NAME, [](engine::Scene&) { BuildBlockRaycastScene(); });
    reg(TransitionManager::ROUND_SCENE, [](engine::Scene&) { BuildRoundScene(); });
    reg(TransitionManager::RESULT_SCENE, [](engine::Scene&) { BuildResultScene(); });
    reg(BubblesScenes::SINGLE_PLAYER_SCENE, [](engine::Scene&) { BubblesScenes::BuildSinglePlayerScene(); });
    reg(BubblesScenes::TUTORIAL_SCENE, [](engine::Scene&) { BubblesScenes::BuildTutorialScene(); });

    // Penalty games: the roulette spins the games listed in the asset.
    reg(RouletteController::SCENE_NAME, [](engine::Scene&) {
        // The entries are read inside the builder, so the asset is loaded each time the scene is
        // built and not at registration.
        BuildRouletteScene(LoadRouletteEntries("minigames/roulette.json", GameSceneTable()));
    });
    reg(Keldrun::SceneNames::Of(SceneName::Minigame_Choque), [](engine::Scene&) { BuildShockWireScene(); });
    reg(Keldrun::SceneNames::Of(SceneName::Minigame_Mesa), [](engine::Scene&) { BuildMesaScene(); });
    reg(Keldrun::SceneNames::Of(SceneName::Minigame_Maca), [](engine::Scene&) { BuildMacaScene(); });
    reg(Keldrun::SceneNames::Of(SceneName::Minigame_Peteca), [](engine::Scene&) { BuildPetecaScene(); });
    reg(Keldrun::SceneNames::Of(SceneName::Minigame_Raquete), [](engine::Scene&) { BuildRaqueteScene(); });
    reg(QuizScenes::VORNA_OU_QUELTA_SCENE, [](engine::Scene&) { QuizScenes::BuildVornaOuQuelta(); });
    reg(QuizScenes::TORTA_NA_CARA_SCENE, [](engine::Scene&) { QuizScenes::BuildTortaNaCara(); });
    // Stand-in until the fake floor is in the game.
    reg(Keldrun::SceneNames::Of(SceneName::SinglePisos), [](engine::Scene&) { BuildFakeFloorScene(); });
    reg(EndGameController::SCENE_NAME, [](engine::Scene&) { BuildEndGameScene(); });
    reg(EndGameRageController::SCENE_NAME, [](engine::Scene&) { BuildEndGameRageQuitScene(); });
    reg(LobbyManager::SCENE_NAME, [](engine::Scene&) { LobbyScenes::BuildLobbyScene(); });
    reg(DisconnectController::SCENE_NAME, [](engine::Scene&) { LobbyScenes::BuildOnlineDisconnectScene(); });
    // From launch to the main menu.
    reg(LogoController::SCENE_NAME, [](engine::Scene&) { BuildLogoScene(); });
    reg(SplashScreenController::SCENE_NAME, [](engine::Scene&) { BuildSplashScene(); });
    reg(InitialLoadingController::SCENE_NAME, [](engine::Scene&) { BuildInitialLoadingScene(); });
    reg(LoginModalController::NAME, [](engine::Scene&) { BuildLoginScene(); });

    // The name is copied into the builder, which runs much later than this loop. For example, a
    // table scene with no reg call above gets a screen showing its own name.
    for (auto& [value, name] : GameSceneTable())
        if (!built.count(name)) engine::SceneManager::Register(name, [n = name](engine::Scene&) { BuildPlaceholder(n); });
    for (auto& name : NamedOnlyScenes())
        if (!built.count(name)) engine::SceneManager::Register(name, [n = name](engine::Scene&) { BuildPlaceholder(n); });
}

// Meant for one call at the start of a run: the controller is created without checking for an
// existing one. The order of the steps matters, as the random source, the scenes and the managers
// are each in place before later steps may use them.
void SetUpHeadlessSinglePlayer(uint32_t seed, const std::string& playerName) {
    // The bot's look has its own draw, so a seed plays the same match whatever the catalog holds.
    engine::Random::Set(std::make_shared<engine::SeededRandom>(seed ^ 0x5A5A5A5Au));
    // This draw uses the source seeded with the altered seed; for seed 1 that is 0x5A5A5A5B. The
    // next line replaces the source, so however many numbers the look consumes, the match still
    // starts at the beginning of its own sequence.
    AvatarRandomizer::DrawBotAvatar();
    engine::Random::Set(std::make_shared<engine::SeededRandom>(seed));
    engine::EventSystem::Ensure();
    // The scripted player closes every test ad after a second.
    platform::ads::MobileAds::SetSettleEachFrame(true);
    // The ad script is set before CreatePersistentManagers creates the ad manager, so it already
    // applies to the first ad.
    platform::ads::MobileAds::SetDefaultTestScript({platform::ads::TestAdOutcome::Loaded, 1});
    // Registering first means that any scene a manager loads while it is being created already has
    // its builder.
    RegisterGameScenes();
    CreatePersistentManagers();
    auto* boot = engine::GameObject::Create("Controller");
    engine::DontDestroyOnLoad(boot);
    // The name is set straight after AddComponent, so the controller must have its currentPlayer
    // ready by the time that call returns.
    boot->AddComponent<Norv::Game::VornaOuQuelta::Controllers::Controller>()->currentPlayer->SetName(playerName);
    // Random draws from here on come from the plain seed, so adding or reordering calls that draw
    // can change the match a given seed plays.
    BotControllerBase::GetRandomAvatarName();
    SinglePlayerManager::Initialize();  // the matchmaking screen does this
    MatchSides::PrepareSinglePlayer();
}
