#include "app/GameScenes.h"

#include <set>

#include "app/GameMatchServices.h"
#include "app/MatchStandIns.h"
#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/modal/ModalScenes.h"
#include "foundation/modal/QuitManager.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/ui/SoundHooks.h"
#include "match/pause/PauseController.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"
#include "foundation/raycast/BlockRaycastController.h"
#include "foundation/raycast/BlockRaycastScene.h"
#include "foundation/scenes/RaycastCanvasManager.h"
#include "foundation/sound/SoundManager.h"
#include "match/transitions/ResultManager.h"
#include "match/transitions/RoundManager.h"
#include "match/transitions/TransitionManager.h"
#include "minigames/bubbles/BubblesScenes.h"
#include "minigames/penalty/RouletteController.h"
#include "minigames/penalty/RouletteScene.h"
#include "minigames/shockwire/ShockWireScene.h"
#include "match/screens/QuizScenes.h"

using Keldrun::SceneName;

namespace {
bool g_quitRequested = false;
}

const Keldrun::SceneTable& GameSceneTable() {
    static const Keldrun::SceneTable table = {
        {SceneName::Loading, "Loading"},
        {SceneName::RaycastCanvas, "RaycastCanvas"},
        {SceneName::ModalBackground, "ModalBackground"},
        {SceneName::Notification, "Notification"},
        {SceneName::Roleta, "Roleta"},
        {SceneName::Minigame_Raquete, "Minigame_Raquete"},
        {SceneName::Minigame_Choque, "Minigame_Choque"},
        {SceneName::Minigame_Maca, "Minigame_Maca"},
        {SceneName::Minigame_Mesa, "Mesa"},
        {SceneName::Minigame_Peteca, "Minigame_Peteca"},
        {SceneName::Minigame_PisoFalso, "Minigame_PisoFalso"},
        {SceneName::Gameplay_VornaOuQuelta, "M_Gameplay - Vorna ou Quelta"},
        {SceneName::Gameplay_TortaNaCara, "Online_Torta_na_Cara"},
        {SceneName::EndGame, "End Game"},
        {SceneName::EndGameRageQuit, "EndGameRageQuit"},
        {SceneName::Splash, "Splash"},
        {SceneName::InitialLoading, "InitialLoading"},
        {SceneName::MainMenu, "MainMenu"},
        {SceneName::Lobby, "Lobby"},
        {SceneName::Avatar, "Avatar"},
        {SceneName::Ranking, "Ranking"},
        {SceneName::Login, "Login"},
        {SceneName::Register, "Register"},
        {SceneName::PopUp_Login, "PopUp_Login"},
        {SceneName::PopUp_Settings, "PopUp_Settings"},
        {SceneName::PopUp_CrossSellingVertical, "PopUp_CrossSellingVertical"},
        {SceneName::PopUp_Waiting, "PopUp_Waiting"},
        {SceneName::PopUp_Quit, "PopUp_Quit"},
        {SceneName::PopUp_Pause, "PopUp_Pause"},
        {SceneName::Minigame_Bolhas, "Minigame - Bolhas"},
        {SceneName::SinglePlayer, "S_Gameplay - Vorna ou Quelta"},
        {SceneName::SinglePisos, "S_Minigame_PisoFalso"},
        {SceneName::SingleBolhas, "S_Minigame - Bolhas"},
        {SceneName::SingleTorta, "S_Gameplay - Torta na Cara"},
        {SceneName::PopUp_Settings_IOS, "PopUp_Settings_IOS"},
        {SceneName::PopUp_CrossSelling, "PopUp_CrossSelling"},
        {SceneName::Online_Roleta, "Online_Roleta"},
        {SceneName::Online_Minigame_Raquete, "Online_Minigame_Raquete"},
        {SceneName::Online_Minigame_Choque, "Online_Minigame_Choque"},
        {SceneName::Online_Minigame_Maca, "Online_Minigame_Maca"},
        {SceneName::Online_Minigame_Mesa, "Online_Minigame_Mesa"},
        {SceneName::Online_Minigame_Peteca, "Online_Minigame_Peteca"},
        {SceneName::Online_Minigame_PisoFalso, "Online_Minigame_PisoFalso"},
        {SceneName::Online_Disconnect, "Online_Disconnect"},
        {SceneName::Store, "Store"},
        {SceneName::Friends, "Friends"},
        {SceneName::PlayMenu, "PlayMenu"},
    };
    return table;
}

const std::vector<std::string>& NamedOnlyScenes() {
    static const std::vector<std::string> names = {"Round", "Result", "BolhaTutorial", "GenericModal",
                                                   "GenericCloseModal", "DoubleModal", "PagedModal",
                                                   "GenericRedirect", "BlockRaycast", "LoginSSO"};
    return names;
}

void CreatePersistentManagers() {
    Keldrun::RaycastCanvasManager::Create();
    Keldrun::FadeManager::Create(GameSceneTable());
    if (!Keldrun::SoundManager::Instance()) engine::GameObject::Create("SoundManager")->AddComponent<Keldrun::SoundManager>();
    NotificationManager::Create();
    TransitionManager::Create();
    if (!Keldrun::ModalManager::Instance()) engine::GameObject::Create("ModalManager")->AddComponent<Keldrun::ModalManager>();
    Keldrun::ModalManager::sceneNames = [](SceneName s) { return Keldrun::FadeManager::GetSceneNameByEnum(s); };
    Keldrun::SoundHooks::PlaySound = [](std::string id) { Keldrun::SoundManagerStruct::PlaySound(id); };
    Keldrun::QuitManager::quitHook = [] { g_quitRequested = true; };
    // The round quotas until the backend serves its title data.
    if (Norv::Game::VornaOuQuelta::Controllers::Controller::Settings.empty())
        Norv::Game::VornaOuQuelta::Controllers::Controller::LoadDefaultSettings();
    MatchServices::Set(std::make_shared<GameMatchServices>());
    CreateOnlineManagers();
}

void CreateOnlineManagers() {
    using GameClient::ConnectionManager;
    if (!ConnectionManager::Instance()) engine::GameObject::Create("ConnectionManager")->AddComponent<ConnectionManager>();
    if (!Multiplayer::MultiplayerManager::Instance()) {
        // The roster's dispatcher lives on its persistent object.
        auto* go = engine::GameObject::Create("MultiplayerManager");
        auto* difuser = go->AddComponent<GameClient::MessageDifuser>();
        go->AddComponent<Multiplayer::MultiplayerManager>()->messageDifuser = difuser;
    }
    Multiplayer::MultiplayerManager::openOpponentLeftScreen = [] {
        Keldrun::FadeManager::LoadScene(SceneName::Online_Disconnect, engine::LoadSceneMode::Single, {}, 0.5f,
                                        Keldrun::FadeImageMode::VornaOuQuelta);
    };
    auto online = [] {
        auto* c = ConnectionManager::Instance();
        return c && c->IsConnected();
    };
    TransitionManager::isConnected = online;
    PauseController::isConnected = online;
    PauseController::brutalDisconnectRoom = [] {
        if (auto* c = ConnectionManager::Instance()) c->BrutalDisconnectRoom(false);
    };
}

bool AppQuitRequested() { return g_quitRequested; }

namespace {
// A plain screen that says which scene this is; stands in until the screen is built.
void BuildPlaceholder(const std::string& name) {
    auto* canvas = engine::CreateCanvas("Placeholder", 0);
    auto* bg = engine::CreateImage(canvas->gameObject(), "Background", engine::Palette::BACKGROUND);
    engine::RectTransform::Of(bg->gameObject())->Stretch();
    auto* label = engine::CreateText(canvas->gameObject(), "Title", "", 56);
    label->SetPlainText(name + "\n(em construção)");
}
}  // namespace

void RegisterGameScenes() {
    std::set<std::string> built;
    auto reg = [&](const std::string& name, engine::SceneBuilder b) {
        engine::SceneManager::Register(name, std::move(b));
        built.insert(name);
    };
    reg(Keldrun::RaycastCanvasManager::SCENE_NAME, [](engine::Scene&) { Keldrun::RaycastCanvasManager::BuildScene(); });
    Keldrun::RegisterModalScenes();
    for (const char* n : {"ModalBackground", "GenericModal", "GenericCloseModal", "DoubleModal", "PagedModal",
                          "GenericRedirect", "PopUp_Quit"})
        built.insert(n);
    reg("PopUp_Pause", [](engine::Scene&) { BuildPausePopUpScene(); });
    reg(BlockRaycastController::SCENE_NAME, [](engine::Scene&) { BuildBlockRaycastScene(); });
    reg(TransitionManager::ROUND_SCENE, [](engine::Scene&) { BuildRoundScene(); });
    reg(TransitionManager::RESULT_SCENE, [](engine::Scene&) { BuildResultScene(); });
    reg(BubblesScenes::SINGLE_PLAYER_SCENE, [](engine::Scene&) { BubblesScenes::BuildSinglePlayerScene(); });
    reg(BubblesScenes::TUTORIAL_SCENE, [](engine::Scene&) { BubblesScenes::BuildTutorialScene(); });

    // Penalty games: the roulette spins the games listed in the asset.
    reg(RouletteController::SCENE_NAME, [](engine::Scene&) {
        BuildRouletteScene(LoadRouletteEntries("minigames/roulette.json", GameSceneTable()));
    });
    reg("Minigame_Choque", [](engine::Scene&) { BuildShockWireScene(); });
    reg(QuizScenes::VORNA_OU_QUELTA_SCENE, [](engine::Scene&) { QuizScenes::BuildVornaOuQuelta(); });
    reg(QuizScenes::TORTA_NA_CARA_SCENE, [](engine::Scene&) { QuizScenes::BuildTortaNaCara(); });
    // Stand-in until the fake floor is in the game.
    reg(FakeFloorStandIn::SCENE, [](engine::Scene&) { BuildFakeFloorStandIn(); });
    reg(EndGameStandIn::SCENE, [](engine::Scene&) { BuildEndGameStandIn(); });

    for (auto& [value, name] : GameSceneTable())
        if (!built.count(name)) engine::SceneManager::Register(name, [n = name](engine::Scene&) { BuildPlaceholder(n); });
    for (auto& name : NamedOnlyScenes())
        if (!built.count(name)) engine::SceneManager::Register(name, [n = name](engine::Scene&) { BuildPlaceholder(n); });
}
