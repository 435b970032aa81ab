#pragma once
#include "match/avatars/AvatarInitialize.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "match/state/GameMode.h"
#include "match/state/MatchInfo.h"
#include "online/lobby/MatchMakingAvatar.h"

// One side's name and score labels.
struct PlayerUIInfo {
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> playerScore;
};

// The per-side labels the quiz screens drive: "<points>pts.".
class PlayerUIController : public engine::Component {
public:
    PlayerUIInfo bluePlayer;
    PlayerUIInfo yellowPlayer;
    std::vector<engine::Ref<MatchMakingAvatar>> avatars;

    // Azul selects the blue labels, any other value the yellow ones. The name is shown as typed.
    void UpdatePlayerUI(TeamColor which, const std::string& name, int score);
    void UpdateScore(TeamColor which, int score);
    static std::string FormatScore(int score) { return std::to_string(score) + "pts."; }

protected:
    void Start() override;

private:
    PlayerUIInfo& Of(TeamColor which) { return which == TeamColor::Azul ? bluePlayer : yellowPlayer; }
};

// A widget list that reads the match state itself; its owner calls Initialize once the
// players are known.
template <class TInfo, class TMatch>
class PlayerUIBase : public engine::Component {
public:
    std::vector<TInfo> players;
    virtual void Initialize() = 0;
};

template <class TMatch>
struct PlayerUIInfoBase {
    std::shared_ptr<TMatch> Info;
    // The side's widget avatars (older dressing).
    std::vector<engine::Ref<AvatarInitialize>> Avatar;
    int GetPoints(GameMode mode) const { return Info ? Info->PointsOf(mode) : 0; }
};

struct SinglePlayerUIInfo : PlayerUIInfoBase<SinglePlayerMatchInfo> {
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtScore;

    void SetPlayerInfo(std::shared_ptr<SinglePlayerMatchInfo> info) { Info = std::move(info); }
    void UpdateInfo(GameMode mode);
};

// Single-player variant: names and points of the match state's mode, refreshed every fixed
// step while `updateTexts`; records without a player yet are left alone.
class SinglePlayerUI : public PlayerUIBase<SinglePlayerUIInfo, SinglePlayerMatchInfo> {
public:
    bool updateTexts = true;
    // Record i = player i of the single-player match (blue, then yellow), when present.
    void Initialize() override;

protected:
    void FixedUpdate() override;
};
