/*
 * Starts the play page and leads from its button to the lobby. The tap goes through PlayMenuUI's
 * callback to OnPlayGame, which requests the ad and plays the page's exit. A PlayGameStruct event
 * then has MainMenu slide its bars out before the lobby is shown.
 */
#include "menus/PlayMenuController.h"

#include "foundation/ads/AdManagerStruct.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "menus/MainMenu.h"
#include "backend/avatar/AvatarManager.h"
#include "match/lobby/LobbyStruct.h"
#include "online/lobby/PlayGameStruct.h"

void PlayMenuController::Start() {
    if (auto* avatars = AvatarManager::Instance()) {
        avatars->ShowNames();
        // Either animation may be null, so each is checked before it is set looping.
        for (auto* animation : {avatars->GetPrimaryAnimation(), avatars->GetSecondaryAnimation()})
            if (animation) animation->PlayAnimation(0, true);
    }
    if (auto* ui = playMenuUI.Get()) {
        ui->OnPlayGameClickCallback = [self = engine::Ref<PlayMenuController>(this)] {
            if (auto* c = self.Get()) c->OnPlayGame();
        };
        ui->Initialize();
    }
}

void PlayMenuController::CheckConnection(const std::function<void()>& callbackNetSucess) {
    MainMenu::CheckConnection(callbackNetSucess);
}

void PlayMenuController::OnPlayGame() {
    // A second tap during the two exit animations would ask for a second ad and lobby.
    if (started) return;
    started = true;
    if (auto* ui = playMenuUI.Get(); ui && ui->buttonPlayGame) ui->buttonPlayGame->interactable = false;
    AdManagerStruct::RequestInterstitial(SCENE_NAME);
    auto* ui = playMenuUI.Get();
    if (!ui) return;
    // The steps are nested so that each waits for the one before: the page's exit, the connection
    // check, then the bars' exit, which MainMenu runs on the event. With both durations at 1, the
    // lobby is asked for after about 2 scaled seconds.
    ui->StartCoroutine(ui->RewindAnimations([] {
        CheckConnection([] {
            Keldrun::DataEvent::Notify(PlayGameStruct{[] {
                Keldrun::SoundManagerStruct::PlaySound("Bt_Jogar_Ranking");
                Keldrun::BaseDataController<LobbyStruct>::Show(LobbyStruct{}, LOBBY_SCENE);
            }});
        });
    }));
}
