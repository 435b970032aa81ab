/*
 * Shows the outcome of a match that ended early and sends its statistics without a ranking. Start
 * works out the local side first, because the character's picture and animation are looked up by
 * it, then reads the victory flag and starts the upload last. The upload's callbacks clean up the
 * match even when the screen has gone. Both buttons share `leaving`, so only the first press loads
 * a scene.
 */
#include "match/endgame/EndGameRageController.h"

#include "backend/Controller.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/ui/Palette.h"
#include "match/avatars/MatchSides.h"
#include "match/endgame/EndGameStatistics.h"
#include "match/services/MatchServices.h"
#include "match/state/SinglePlayerManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

void FeedbackAnimator::SetTrigger(const std::string& trigger) {
    lastTrigger = trigger;
    // Any trigger other than "Right" is shown as wrong, with the cross and the WRONG colour.
    const bool right = trigger == "Right";
    if (auto* b = badge.Get()) b->color = right ? Keldrun::Palette::RIGHT : Keldrun::Palette::WRONG;
    if (auto* t = label.Get()) t->SetPlainText(right ? "\u2713" : "\u2717");
    // Back to full size before the punch, so a trigger that comes during an earlier pop does not
    // start from a half-scaled badge.
    gameObject()->localScale = {1, 1, 1};
    engine::Tweens::PunchScale(gameObject(), {0.25f, 0.25f, 0}, 0.5f);
}

void EndGameRageController::Start() {
    kind = MatchContext::Current().matchKind;
    TeamColor side = TeamColor::Azul;
    if (kind == MatchContext::Kind::Online) {
        if (auto local = MatchServices::Current().OnlineRecords().local) side = local->Color;
    } else if (SinglePlayerManager::Info) {
        if (auto blue = SinglePlayerManager::FindPlayer(TeamColor::Azul)) {
            side = blue->Color;
            auto it = holderSprites.find(side);
            if (auto* holder = characterHolderSprite.Get(); holder && it != holderSprites.end()) holder->color = it->second;
        }
    }
    // An animator set beforehand is kept; otherwise the one of the local side is taken, so `side`
    // must be settled by now.
    if (!animator) animator = MatchSides::Animation(side);
    if (auto* image = characterImage.Get()) image->texture = MatchSides::Render(side);

    engine::Ref<EndGameRageController> self(this);
    if (auto* b = btnRestart.Get()) b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClickRestart();
        });
    if (auto* b = btnMainMenu.Get()) b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->ADEndToMenu();
        });

    auto* controller = Controller::Instance();
    // Without a controller the match is shown as a defeat. The two result objects get opposite
    // states, so one of them is visible at a time.
    const bool won = controller && controller->GetVictory();
    if (auto* v = victory.Get()) v->SetActive(won);
    if (auto* d = defeat.Get()) d->SetActive(!won);
    if (auto* a = animator.Get()) {
        if (won) a->PlayAnimation(2, true);
        else a->PlayAnimation(std::vector<int>{6, 8});
    }
    if (auto* f = feedbackAnimator.Get()) f->SetTrigger(won ? "Right" : "Wrong");
    engine::Log::Info(std::string("[EndGameRageQuit] ") + (won ? "victory" : "defeat"));

    UploadStatistics();
}

void EndGameRageController::UploadStatistics() {
    auto* controller = Controller::Instance();
    if (!controller || !controller->currentPlayer) {
        engine::Log::Error("[EndGameRageQuit] no current player: statistics not sent");
        return;
    }
    // Copied for the callbacks, which leave the room without needing the controller.
    const bool online = kind == MatchContext::Kind::Online;
    engine::Ref<EndGameRageController> self(this);
    EndGameStatistics::Upload(
        *controller->currentPlayer, std::nullopt,
        [self, online] {
            // The match info is cleared only once the upload has succeeded. Start has read the
            // side from it by then, as the upload is its last step.
            SinglePlayerManager::ResetInfo();
            if (online) MatchServices::Current().DisconnectRoom(false);
            // Only this flag belongs to the screen, so it alone depends on the controller still
            // being there.
            if (auto* me = self.Get()) me->statisticsSent = true;
        },
        [online](const Norv::Backend::BackendError& e) {
            EndGameStatistics::ReportFailure(e);
            if (online) MatchServices::Current().DisconnectRoom(false);
        });
}

void EndGameRageController::ADEndToMenu() {
    if (leaving) return;
    leaving = true;
    Keldrun::FadeManager::LoadScene(Keldrun::SceneName::MainMenu, engine::LoadSceneMode::Single, {}, 0.5f,
                                    Keldrun::FadeImageMode::VornaOuQuelta);
}

void EndGameRageController::OnClickRestart() {
    if (leaving) return;
    leaving = true;
    // The room is left here as well, since the upload may not have answered when the player
    // presses the button.
    if (kind == MatchContext::Kind::Online) MatchServices::Current().DisconnectRoom(false);
    // The lobby opens with the LobbyStruct the data store holds (the last opener's).
    Keldrun::FadeManager::LoadScene(Keldrun::SceneName::Lobby, engine::LoadSceneMode::Single, {}, 0.5f,
                                    Keldrun::FadeImageMode::VornaOuQuelta);
}
