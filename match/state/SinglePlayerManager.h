#pragma once
#include "match/events/ConnectionEvents.h"
#include "match/events/QuestionEvents.h"
#include "match/state/GameManager.h"
#include "match/state/MatchInfo.h"

// The single-player match state: the local human is blue, the bot yellow. Static for the
// match; the component follows turn events and inactivity while enabled in a match scene.
// It must be subscribed before every other listener of SingleChangeTurn (they read the state
// in their handlers), so a scene creates it first.
class SinglePlayerManager : public TurnStateManager<SinglePlayerManager, SinglePlayerMatchInfo> {
public:
    // A new match: blue = the current player, yellow = the bot identity, 200 quiz points each,
    // both inactivity marks cleared.
    static void Initialize();
    // Fails (logs an error, gives none) for a colour without a player.
    static std::shared_ptr<SinglePlayerMatchInfo> GetPlayerInfo(TeamColor team);
    // The higher total; none on a tie.
    static std::shared_ptr<SinglePlayerMatchInfo> GetWinningTeam();

    static std::shared_ptr<GameInfo<SinglePlayerMatchInfo>>& InfoOf(MatchContext& c) { return c.singlePlayerInfo; }

    void OnSingleChangeTurn(const QuestionEvents::SingleChangeTurn& e);
    void InactivityDisconnect(const ConnectionEvents::SingleInativity& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
