#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "foundation/framework/BaseController.h"
#include "menus/PlayMenuUI.h"

// The play page's road into a random match: an interstitial, the page's and the menu's exit
// animations, then the lobby.
class PlayMenuController : public Keldrun::BaseController {
public:
    static constexpr const char* SCENE_NAME = "PlayMenu";
    static constexpr const char* LOBBY_SCENE = "Lobby";

    engine::Ref<PlayMenuUI> playMenuUI;

    static void CheckConnection(const std::function<void()>& callbackNetSucess);
    void OnPlayGame();
    // False once a tap has started the road: the page takes no second one until it reloads.
    bool AcceptsTaps() const { return !started; }

protected:
    void Start() override;

private:
    bool started = false;
};
