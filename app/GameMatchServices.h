#pragma once
#include "match/services/MatchServices.h"

// What the match rules ask of the game, wired to the real systems: transitions through the
// transition manager, scene loads (with the fader where asked), music through the sound
// manager, toasts through the notification manager. Modals, interstitials and the review
// prompt only log until their systems land.
class GameMatchServices : public IMatchServices {
public:
    void EndGameTransition(std::function<void()> onGameEnded) override;
    void RoundTransition(const std::string& round, const std::string& title, const std::string& scene,
                         bool closeCurtain) override;
    void ShowToast(const std::string& notificationType) override;
    void Vibrate() override;
    void PlayMusic(const std::string& name) override;
    void RequestInterstitial(const std::string& placement) override;
    void PrepareReview() override;
    void LoadSceneAdditive(const std::string& scene) override;
    void LoadSceneWithFade(const std::string& scene, float seconds, const std::string& look) override;
    bool IsSceneLoaded(const std::string& scene) override;
    void OpenModal(const std::string& scene) override;
    void CloseModal(const std::string& scene) override;
    void ShowSecondaryAvatar(const std::string& name, const PlayerAvatar& equips) override;
    void RequestRewarded(const std::string& placement, std::function<void(RewardedResult)> onResult) override;
    void MarkMatchEnded() override;
    void DisconnectRoom(bool silent) override;
    OnlineMatchRecords OnlineRecords() override;
    bool IsFriendGameplay() override;
};
