#pragma once
#include <functional>
#include <memory>
#include <string>

#include "backend/PlayerAvatar.h"
#include "match/state/MatchInfo.h"

// How a rewarded advertisement ended.
enum class RewardedResult { Earned, Closed, Failed };

// The two records of an online match as the roster keeps them (none offline).
struct OnlineMatchRecords {
    std::shared_ptr<const PlayerMatchInfo> local;
    std::shared_ptr<const PlayerMatchInfo> other;
};

// What the match rules ask of the screens and services around them: transitions, toasts,
// sound, ads, scene loads, vibration. The rules only ever call this interface, so they run
// and are tested without screens; each call is wired to its real system as that lands.
class IMatchServices {
public:
    virtual ~IMatchServices() = default;
    // End-of-match transition to the end screen; onGameEnded runs when it has happened.
    virtual void EndGameTransition(std::function<void()> onGameEnded) = 0;
    // Round banner ("Rodada 3/4", "Jogo do caminho!") leading to `scene`.
    virtual void RoundTransition(const std::string& round, const std::string& title, const std::string& scene,
                                 bool closeCurtain) = 0;
    // A toast by its notification type name ("PlayerInactive", "PlayerQuit").
    virtual void ShowToast(const std::string& notificationType) = 0;
    virtual void Vibrate() = 0;
    virtual void PlayMusic(const std::string& name) = 0;
    virtual void RequestInterstitial(const std::string& placement) = 0;
    virtual void PrepareReview() = 0;
    // Additive load without a fade (the penalty roulette).
    virtual void LoadSceneAdditive(const std::string& scene) = 0;
    // Additive load behind a fade of `seconds` in the given look.
    virtual void LoadSceneWithFade(const std::string& scene, float seconds, const std::string& look) = 0;
    virtual bool IsSceneLoaded(const std::string& scene) = 0;
    virtual void OpenModal(const std::string& scene) = 0;
    virtual void CloseModal(const std::string& scene) = 0;
    // The matchmaking screen's opponent avatar.
    virtual void ShowSecondaryAvatar(const std::string& name, const PlayerAvatar& equips) = 0;
    // A rewarded advertisement; `onResult` runs once, on the main thread, in a later frame.
    // Without an ad service it fails.
    virtual void RequestRewarded(const std::string& placement, std::function<void(RewardedResult)> onResult);
    // The end screen is up: a leaving opponent no longer opens the opponent-left screen.
    virtual void MarkMatchEnded() {}
    // Leaves the game server's room (online only); `silent` raises no disconnect events.
    virtual void DisconnectRoom(bool /*silent*/) {}
    virtual OnlineMatchRecords OnlineRecords() { return {}; }
    // Whether the online match being set up comes from a friend room (the lobby's flag).
    virtual bool IsFriendGameplay() { return false; }
};

// Until the real systems are wired: logs each call, loads registered scenes through the
// engine and runs a transition's follow-up at once.
class DefaultMatchServices : public IMatchServices {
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
};

// The services of the current match context.
class MatchServices {
public:
    static IMatchServices& Current();
    // Null puts the default back.
    static void Set(std::shared_ptr<IMatchServices> services);
};
