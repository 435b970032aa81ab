/*
 * Turns the match rules' requests, mostly made with plain strings, into calls on the game's
 * managers. Scene and toast names are first translated to enum values, and a name that does not
 * translate is logged, dropped or sent down a simpler path. The object holds no state of its own:
 * managers are looked up at the time of each call, and several calls have a defined answer for
 * when the manager is absent. Results that come later, such as those of rewarded ads, travel back
 * through the caller's callback.
 */
#include "app/GameMatchServices.h"

#include "backend/avatar/AvatarManager.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/ads/AdManager.h"
#include "foundation/ads/AdManagerStruct.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/transitions/TransitionManager.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"

using engine::SceneManager;

void GameMatchServices::EndGameTransition(std::function<void()> onGameEnded) {
    TransitionManager::EndGameTransition(std::move(onGameEnded));
}

void GameMatchServices::RoundTransition(const std::string& round, const std::string& title, const std::string& scene,
                                        bool closeCurtain) {
    TransitionManager::RoundTransition(round, title, scene, closeCurtain);
}

void GameMatchServices::ShowToast(const std::string& notificationType) {
    // The name is checked before the manager, so an unknown type is logged as an error even in a
    // run without a toast layer. A valid type without a manager is only noted and dropped.
    auto type = NotificationTypeFromName(notificationType);
    if (!type) {
        engine::Log::Error("[Match] unknown toast " + notificationType);
        return;
    }
    if (!NotificationManager::Instance()) {
        engine::Log::Info("[Match] toast " + notificationType + " (no toast layer)");
        return;
    }
    NotificationManager::ShowNotification(*type);
}

void GameMatchServices::Vibrate() { engine::Handheld::Vibrate(); }

void GameMatchServices::PlayMusic(const std::string& name) { Keldrun::SoundManagerStruct::PlayMusic(name); }

void GameMatchServices::RequestInterstitial(const std::string& placement) {
    engine::Log::Info("[ADS] interstitial requested: " + placement);
    AdManagerStruct::RequestInterstitial(placement);
}

void GameMatchServices::PrepareReview() { engine::Log::Info("[Match] review prompt prepared"); }

void GameMatchServices::LoadSceneAdditive(const std::string& scene) {
    // Unregistered names stop here with an error, so the scene manager is asked only for scenes
    // that have a builder. Additive mode keeps the scenes already loaded.
    if (!SceneManager::IsRegistered(scene)) {
        engine::Log::Error("[Match] scene not registered: " + scene);
        return;
    }
    SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
}

void GameMatchServices::LoadSceneWithFade(const std::string& scene, float seconds, const std::string& look) {
    // This is the default look: any string other than "Black" or "TortaNaCara", including a
    // misspelled one, ends up with it.
    Keldrun::FadeImageMode mode = Keldrun::FadeImageMode::VornaOuQuelta;
    if (look == "Black") mode = Keldrun::FadeImageMode::Black;
    else if (look == "TortaNaCara") mode = Keldrun::FadeImageMode::TortaNaCara;
    const auto value = Keldrun::FadeManager::GetEnumBySceneName(scene);
    // The name is turned into an enum value and back, because a name outside the table still
    // yields some value. Only an exact round trip reaches the fader; "BlockRaycast", which is
    // loaded by name only, does not come back as itself and is loaded plainly. The plain load also
    // runs when the fader returns false, and then seconds and look have no effect.
    if (Keldrun::FadeManager::GetSceneNameByEnum(value) != scene ||
        !Keldrun::FadeManager::LoadScene(value, engine::LoadSceneMode::Additive, {}, seconds, mode))
        LoadSceneAdditive(scene);
}

bool GameMatchServices::IsSceneLoaded(const std::string& scene) { return SceneManager::IsLoaded(scene); }

// Pop-ups of the modal stack by their scene name.
void GameMatchServices::OpenModal(const std::string& scene) {
    auto value = Keldrun::FadeManager::GetEnumBySceneName(scene);
    // Splash doubles as the lookup's "not found" value, so the splash scene itself can never be
    // opened as a modal through here.
    if (value == Keldrun::SceneName::Splash) return;  // not a pop-up of the table (logged)
    Keldrun::ModalManager::OpenModal(value);
}
void GameMatchServices::CloseModal(const std::string& scene) {
    auto value = Keldrun::FadeManager::GetEnumBySceneName(scene);
    if (value == Keldrun::SceneName::Splash) return;
    Keldrun::ModalManager::CloseModal(value);
}

// Reports one of Earned, Failed or Closed through onResult, which may be empty. Without an ad
// manager the failure is posted to the dispatcher instead of being called directly, so the caller
// finishes its own code before the answer arrives.
void GameMatchServices::RequestRewarded(const std::string& placement, std::function<void(RewardedResult)> onResult) {
    engine::Log::Info("[ADS] rewarded requested: " + placement);
    if (!AdManager::Instance()) {
        // No ad service: a failure, in a later frame as always.
        if (onResult) engine::MainThreadDispatcher::Post([onResult] { onResult(RewardedResult::Failed); });
        return;
    }
    // Builds one callback per outcome, each with the result fixed inside it. The callbacks hold
    // their own copy of onResult because they can run after this method has returned.
    auto report = [onResult](RewardedResult r) {
        return [onResult, r] {
            if (onResult) onResult(r);
        };
    };
    AdManagerStruct::RequestRewarded(report(RewardedResult::Earned), report(RewardedResult::Failed),
                                     report(RewardedResult::Closed), placement);
}

void GameMatchServices::MarkMatchEnded() {
    // Offline runs may have no roster, and then there is nothing to mark.
    if (auto* roster = Multiplayer::MultiplayerManager::Instance()) roster->EndGame(true);
}

void GameMatchServices::DisconnectRoom(bool silent) {
    if (auto* c = GameClient::ConnectionManager::Instance()) c->BrutalDisconnectRoom(silent);
}

bool GameMatchServices::IsFriendGameplay() {
    auto* c = GameClient::ConnectionManager::Instance();
    // No connection manager reads as "not a friend match".
    return c && c->IsFriendGameplay();
}

OnlineMatchRecords GameMatchServices::OnlineRecords() {
    auto* roster = Multiplayer::MultiplayerManager::Instance();
    // Without a roster the caller gets a default-built record pair, so it must cope with empty
    // player records.
    if (!roster) return {};
    return {roster->GetLocalPlayerInfo(), roster->GetOtherPlayerInfo()};
}

void GameMatchServices::ShowSecondaryAvatar(const std::string& name, const PlayerAvatar& equips) {
    engine::Log::Info("[Match] opponent avatar " + name);
    AvatarManager::Ensure()->SecondaryAvatar(name, equips);
}
