/*
 * Runs the end-of-match screen from Start: it finds the local player's record, settles winner and
 * coins, sends the grant and the statistics, then fills the view. Backend and ad answers come back
 * through callbacks; those that need the controller hold it as a Ref and look it up first, since
 * the screen may be gone. The menu path and the failed upload share `leaving`, so only the first
 * of them loads the main menu. The order in Start matters: the total must be known before the
 * score and statistics go out, and the coins before the bonus is worked out.
 */
#include "match/endgame/EndGameController.h"

#include "backend/CloudScripts.h"
#include "backend/Controller.h"
#include "backend/PlayerBehaviour.h"
#include "backend/avatar/AvatarManager.h"
#include "engine/core/Log.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/scenes/SceneNames.h"
#include "match/endgame/EndGameBonus.h"
#include "match/endgame/EndGameStatistics.h"
#include "match/services/MatchServices.h"
#include "match/state/SinglePlayerManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {
// The main menu at once, without the fade (the failed statistics upload).
void MenuWithoutFade() {
    engine::SceneManager::LoadSceneAsync(Keldrun::SceneNames::Of(Keldrun::SceneName::MainMenu), engine::LoadSceneMode::Single);
}
}  // namespace

Keldrun::ModalStruct EndGameController::AlreadyTakenDialog(Keldrun::Action onContinue) {
    Keldrun::ModalStruct data;
    data.Description = ALREADY_TAKEN_TEXT;
    data.OnClickContinueText = ALREADY_TAKEN_BUTTON;
    data.showCharacterSad = true;
    data.OnClickContinue = std::move(onContinue);
    return data;
}

void EndGameController::Start() {
    auto& context = MatchContext::Current();
    auto& services = context.Services();
    // Kept in members because the buttons and the upload's failure path need them after Start has
    // returned.
    kind = context.matchKind;
    matchId = context.matchId;

    // 1. Music, the review request, the roster's end mark.
    services.PlayMusic("Music_EndGame");
    services.PrepareReview();
    services.MarkMatchEnded();
    if (auto* avatars = AvatarManager::Instance()) avatars->ShowNames();

    // 2. The local player's record, by the kind of match recorded when it started.
    std::shared_ptr<const MatchInfo> local, blueRecord, yellowRecord;
    TeamColor localSide = TeamColor::Azul;
    if (kind == MatchContext::Kind::Online) {
        auto records = services.OnlineRecords();
        local = records.local;
        if (records.local) localSide = records.local->Color;
        // The view wants the records by colour, not by local and other. With a local yellow
        // player, the other record goes to blue and the local one to yellow; with no local record
        // the side stays Azul and blue gets the empty one.
        blueRecord = localSide == TeamColor::Amarelo ? records.other : records.local;
        yellowRecord = localSide == TeamColor::Amarelo ? records.local : records.other;
    } else if (SinglePlayerManager::Info) {
        blueRecord = SinglePlayerManager::FindPlayer(TeamColor::Azul);
        yellowRecord = SinglePlayerManager::FindPlayer(TeamColor::Amarelo);
        // Outside online matches the local player is the blue side, which is also why `localSide`
        // keeps its first value here.
        local = blueRecord;
    }
    if (local) {
        // SaveScore and UploadStatistics below both read this member. Without a record it keeps
        // its default of 0.
        totalScoreToGrant = local->GetTotalPoints();
        if (auto* t = txtScoreToGrant.Get()) t->SetPlainText(std::to_string(totalScoreToGrant));
    } else {
        engine::Log::Error("[EndGame] no record of the local player");
    }

    // 3. Buttons.
    engine::Ref<EndGameController> self(this);
    if (auto* b = btnDoublePrize.Get()) b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClickDoublePrize();
        });
    if (auto* b = btnMainMenu.Get()) b->onClick.AddListener([self] {
            if (auto* me = self.Get()) me->OnClickMainMenu();
        });

    // 4. The run's score grows by the match's points when won.
    auto* controller = Controller::Instance();
    // A missing controller counts as a defeat, so the screen still gets a winner and coin amounts.
    const bool won = controller && controller->GetVictory();
    if (!controller) engine::Log::Error("[EndGame] no main controller for the match outcome");
    if (won && controller->currentPlayer) controller->SaveScore(totalScoreToGrant);

    // 5. Statistics.
    UploadStatistics();

    // 6. Sides and coins.
    if (kind == MatchContext::Kind::Online) winner = won ? localSide : (localSide == TeamColor::Azul ? TeamColor::Amarelo : TeamColor::Azul);
    else winner = won ? TeamColor::Azul : TeamColor::Amarelo;
    // Example: an online yellow player who lost makes Azul the winner, so blue shows 120, yellow
    // 40, and localCoins is 40.
    const int blueCoins = winner == TeamColor::Azul ? WINNER_COINS : LOSER_COINS;
    const int yellowCoins = winner == TeamColor::Amarelo ? WINNER_COINS : LOSER_COINS;
    localCoins = localSide == TeamColor::Azul ? blueCoins : yellowCoins;

    // 7. The coins, decided by the backend from the match id and the outcome.
    GrantCoins(won);

    // 8-9. The bonus window and the offer.
    _contDoublePrize = EndGameBonus::OpenWindow();
    // The offer rests on the local side's coins: a winner with one bonus already taken is offered
    // 45 * 120 / 100 = 54, a loser 45 * 40 / 100 = 18.
    _bonusPrize = EndGameBonus::BonusFor(_contDoublePrize, localCoins);
    engine::Log::Info("[EndGame] " + std::string(won ? "won" : "lost") + ": " + std::to_string(localCoins) +
                      " coins, bonus offer " + std::to_string(_bonusPrize) + " (bonus " +
                      std::to_string(_contDoublePrize + 1) + " of the window)");

    // 10. The view.
    const int blueTotal = blueRecord ? blueRecord->GetTotalPoints() : 0;
    // A side without a record is shown with 0 points instead of holding up the view.
    const int yellowTotal = yellowRecord ? yellowRecord->GetTotalPoints() : 0;
    if (auto* ui = endGameUI.Get())
        ui->Initialize(winner, localSide, std::to_string(blueTotal), std::to_string(yellowTotal), std::to_string(blueCoins),
                       std::to_string(yellowCoins), std::to_string(_bonusPrize));

    // 11. Avatar slots.
    for (auto& slot : avatars) {
        auto* a = slot.Get();
        if (!a) continue;
        // The slot's own teamColor picks the player, so the order of the slots in the array does
        // not matter. Any colour but Amarelo gets the blue player.
        const AvatarPlayer& p = a->teamColor == TeamColor::Amarelo ? AvatarManager::YellowPlayer() : AvatarManager::BluePlayer();
        a->InitializeAvatar(p.render, p.nickname);
    }
}

// Sends the match id and the outcome but no amount; the 120 or 40 worked out in Start is for the
// view and the bonus. The answer only goes to the log, so a failed grant leaves the screen as it
// is.
void EndGameController::GrantCoins(bool won) {
    if (matchId.empty()) {
        engine::Log::Error("[EndGame] no match id: no coins granted");
        return;
    }
    const std::string id = matchId;
    Norv::Backend::CloudScripts::GrantMatchCoins(
        id, won,
        [id](const Norv::Backend::AddResult& r) {
            engine::Log::Info("[EndGame] coins granted: " + std::to_string(r.Amount) + ", balance " + std::to_string(r.Balance));
        },
        [id](const Norv::Backend::BackendError& e) {
            engine::Log::Warning("[EndGame] coins of " + id + " not granted: " + e.ErrorMessage);
        });
}

void EndGameController::UploadStatistics() {
    auto* controller = Controller::Instance();
    if (!controller || !controller->currentPlayer) {
        engine::Log::Error("[EndGame] no current player: statistics not sent");
        return;
    }
    // Stays empty for a friend match or while the personal info is not filled in; the upload then
    // goes out without a ranking entry.
    std::optional<EndGameStatistics::Ranking> ranking;
    if (!MatchContext::Current().friendMatch && PlayerBehaviour::PersonalInfoFilled())
        ranking = EndGameStatistics::Ranking{matchId, totalScoreToGrant};
    const bool online = kind == MatchContext::Kind::Online;
    // `online` is copied beside the Ref, so the failure callback knows the kind of match without
    // reading the controller.
    engine::Ref<EndGameController> self(this);
    EndGameStatistics::Upload(*controller->currentPlayer, ranking, {}, [self, online](const Norv::Backend::BackendError& e) {
        EndGameStatistics::ReportFailure(e);
        // An answer after the player left loads nothing.
        auto* me = self.Get();
        if (!me || me->leaving) return;
        // Set before the scene load, so a press on a button while the menu is loading starts no
        // second load.
        me->leaving = true;
        if (online) MatchServices::Current().DisconnectRoom(true);
        MenuWithoutFade();
    });
}

void EndGameController::OnClickDoublePrize() {
    engine::Ref<EndGameController> self(this);
    // Tested before `leaving`, because an earned reward sets both: a further press then gets the
    // dialog rather than no reaction.
    if (alreadySeeAd) {
        Keldrun::GenericModalController::ShowModal(AlreadyTakenDialog(Keldrun::Action([self] {
            if (auto* me = self.Get()) me->BackToMenu();
        })));
        return;
    }
    // One request at a time, and none once the screen is leaving.
    if (adPending || leaving) return;
    adPending = true;
    // The values are copied before the request, as the ad's answer may come when the controller no
    // longer exists.
    const int bonus = _bonusPrize;
    const int takenBefore = _contDoublePrize;
    const std::string id = matchId;
    MatchServices::Current().RequestRewarded(AD_PLACEMENT, [self, bonus, takenBefore, id](RewardedResult result) {
        auto* me = self.Get();
        // Cleared for every result, so an ad that failed or was closed early can be asked for
        // again with the next press.
        if (me) me->adPending = false;
        if (result != RewardedResult::Earned) {
            engine::Log::Info(std::string("[EndGame] rewarded ad ") + (result == RewardedResult::Closed ? "closed early" : "failed"));
            return;
        }
        NotificationManager::ShowNotification(NotificationTypes::WatchedRewardedEndGame);
        // The grant may come back after the screen is gone: the window count is written anyway.
        Norv::Backend::CloudScripts::GrantMatchBonus(
            id, bonus,
            [takenBefore](const Norv::Backend::AddResult& r) {
                // Counted on the backend's success only, so a refused bonus does not lower the
                // next offer.
                EndGameBonus::CountBonus(takenBefore);
                engine::Log::Info("[EndGame] bonus granted: " + std::to_string(r.Amount) + ", balance " +
                                  std::to_string(r.Balance));
            },
            [](const Norv::Backend::BackendError& e) { engine::Log::Warning("[EndGame] bonus not granted: " + e.ErrorMessage); });
        if (!me) return;
        // Has to come before BackToMenu, which reads it to leave out the interstitial after a
        // rewarded ad.
        me->alreadySeeAd = true;
        me->BackToMenu();
    });
}

void EndGameController::OnClickMainMenu() { BackToMenu(); }

// The shared way out for the menu button, the dialog and an earned reward. The first call sets
// `leaving` and later ones return at once, so the room is left and the ad asked for no more than
// once here.
void EndGameController::BackToMenu() {
    if (leaving) return;
    leaving = true;
    auto& services = MatchServices::Current();
    if (kind == MatchContext::Kind::Online) services.DisconnectRoom(false);
    if (!alreadySeeAd) services.RequestInterstitial(AD_PLACEMENT);
    Keldrun::FadeManager::LoadScene(Keldrun::SceneName::MainMenu, engine::LoadSceneMode::Single, {}, 0.5f,
                                    Keldrun::FadeImageMode::VornaOuQuelta);
}
