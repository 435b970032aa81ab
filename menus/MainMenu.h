#pragma once
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "foundation/framework/BaseController.h"
#include "menus/MainMenuUI.h"
#include "menus/MenuDisplayer.h"
#include "online/lobby/PlayGameStruct.h"

// The hub after the login: five pages under one header and footer, the back key's quit
// dialog, the banner, and the exit animation every road into a match runs.
class MainMenu : public Keldrun::BaseController {
public:
    static constexpr const char* SCENE_NAME = "MainMenu";
    static constexpr float AVATAR_REFRESH_DELAY = 1;  // real time
    static constexpr float RAYCAST_GUARD_SECONDS = 5;  // real time

    // The connectivity watcher's answer; the app points it at the watcher (tests inject it).
    static inline std::function<bool()> internetConnection;

    std::unique_ptr<MenuDisplayer> _currentMenu;  // a copy of the page shown now
    std::unique_ptr<MenuDisplayer> _friendsMenu, _rankingMenu, _playMenu, _avatarMenu, _storeMenu;
    engine::Ref<MainMenuUI> mainMenuUI;
    engine::Ref<engine::Button> defaultTab;

    void ShowMenu(const MenuDisplayer& menu);
    // Runs the callback when connected; otherwise the toast NoInternetConnection.
    static void CheckConnection(const std::function<void()>& callbackNetSucess);
    void OnEvent(const PlayGameStruct& data);
    const MenuDisplayer* CurrentMenu() const { return _currentMenu.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine RefreshAvatar();
    engine::Routine GuardInputBlock();
};
