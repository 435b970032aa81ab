/*
 * Drives the main menu: it makes one page displayer per tab, hooks the tab bar's callbacks to them
 * and swaps the page on show. A tab press runs from the UI's listener to the callback set in
 * Start, then through CheckConnection to ShowMenu. Awake has to run before Start, because the
 * callbacks hold raw pointers to the displayers made there. A PlayGameStruct event takes the other
 * way out: the bars slide away, then the event's own callback runs.
 */
#include "menus/MainMenu.h"

#include "backend/PlayerBehaviour.h"
#include "engine/input/Input.h"
#include "foundation/scenes/SceneNames.h"
#include "foundation/ads/AdManagerStruct.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "backend/StoreTypes.h"
#include "backend/avatar/AvatarManager.h"
#include "menus/ServicesManager.h"

using Keldrun::SceneName;

void MainMenu::Awake() {
    auto* ui = mainMenuUI.Get();
    _friendsMenu = std::make_unique<MenuDisplayer>(ui, "Friends");
    _rankingMenu = std::make_unique<MenuDisplayer>(ui, "Ranking");
    _playMenu = std::make_unique<MenuDisplayer>(ui, "PlayMenu");
    _avatarMenu = std::make_unique<MenuDisplayer>(ui, "Avatar");
    _storeMenu = std::make_unique<MenuDisplayer>(ui, "Store");
}

void MainMenu::OnEnable() {
    Track(Keldrun::DataEvent::Register<PlayGameStruct>(
        Keldrun::DataEvent::Handler<PlayGameStruct>::Bind(this, &MainMenu::OnEvent)));
}

void MainMenu::Start() {
    // A match may leave the clock slowed or stopped; the menu's waits are scaled.
    engine::Time::SetTimeScale(1);
    StartCoroutine(RefreshAvatar());
    StartCoroutine(GuardInputBlock());
    ServicesManager::CheckUpdates();
    auto* ui = mainMenuUI.Get();
    if (!ui) return;
    auto tab = [this](const char* sound, MenuDisplayer* page) {
        // The page pointer belongs to this menu, so it is used only after self is found alive. The
        // sound plays before the connection check and is heard offline too.
        return [self = engine::Ref<MainMenu>(this), sound, page] {
            Keldrun::SoundManagerStruct::PlaySound(sound);
            CheckConnection([self, page] {
                if (auto* m = self.Get()) m->ShowMenu(*page);
            });
        };
    };
    ui->OnFriendsClickCallback = tab("Bt_Jogar_Ranking", _friendsMenu.get());
    ui->OnRankingClickCallback = tab("Bt_Jogar_Ranking", _rankingMenu.get());
    // Play wraps the common tab action so that the avatar is dressed from the current record
    // before its page comes up. This happens even when the connection check then stops the page.
    auto play = tab("Bt_Avatar", _playMenu.get());
    ui->OnPlayClickCallback = [play] {
        if (auto* avatars = AvatarManager::Instance()) avatars->UpdatePrimaryAvatar();
        play();
    };
    ui->OnAvatarClickCallback = tab("Bt_Avatar", _avatarMenu.get());
    ui->OnStoreClickCallback = tab("Bt_Jogar_Ranking", _storeMenu.get());
    // Initialize attaches the click listeners, so it must come before the default tab's Invoke
    // below. That Invoke opens the first page along the same path as a real tap.
    ui->Initialize();
    if (auto* b = defaultTab.Get()) b->onClick.Invoke();
    AdManualBannerStruct::ShowingBanner();
}

void MainMenu::ShowMenu(const MenuDisplayer& menu) {
    // Pages are compared by scene name because _currentMenu is a copy, not one of the five
    // originals. Tapping the open page's tab changes nothing.
    if (_currentMenu && _currentMenu->MainScene == menu.MainScene) return;
    // Hide works only while the UI still names the old page as current. If Show ran first, the old
    // page's extra scenes would stay up.
    if (_currentMenu) _currentMenu->Hide(true);
    _currentMenu = std::make_unique<MenuDisplayer>(menu);
    _currentMenu->Show(true);
}

void MainMenu::CheckConnection(const std::function<void()>& callbackNetSucess) {
    // With no watcher set, the menu counts as connected.
    const bool connected = !internetConnection || internetConnection();
    if (connected) {
        if (callbackNetSucess) callbackNetSucess();
        return;
    }
    NotificationManager::ShowNotification(NotificationTypes::NoInternetConnection);
}

void MainMenu::OnEvent(const PlayGameStruct& data) {
    if (auto* ui = mainMenuUI.Get()) ui->StartCoroutine(ui->RewindAnimations(data.OnEndAnimation));
}

void MainMenu::Update() {
    if (!engine::Input::BackKeyDown()) return;
    if (engine::SceneManager::IsLoaded(Keldrun::SceneNames::Of(SceneName::PopUp_Quit)))
        Keldrun::ModalManager::CloseModal(SceneName::PopUp_Quit);
    else
        Keldrun::ModalManager::OpenModal(SceneName::PopUp_Quit);
}

engine::Routine MainMenu::RefreshAvatar() {
    co_await engine::WaitForSecondsRealtime(AVATAR_REFRESH_DELAY);
    // The gender: the silhouette slot, with the record's silhouette as its detail.
    const std::string silhouette = PlayerBehaviour::GetPlayerData().PlayerAvatar.value_or(::PlayerAvatar{}).silhouette;
    if (auto* avatars = AvatarManager::Instance())
        if (auto* equip = avatars->PrimaryAvatar()) equip->Equip(StoreTypes::Genre, std::nullopt, silhouette);
}

engine::Routine MainMenu::GuardInputBlock() {
    for (;;) {
        // Waiting in real seconds keeps this check running while the time scale is 0.
        co_await engine::WaitForSecondsRealtime(RAYCAST_GUARD_SECONDS);
        if (engine::SceneManager::IsLoaded("RaycastCanvas")) engine::SceneManager::UnloadSceneAsync("RaycastCanvas");
    }
}
