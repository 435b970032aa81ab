#pragma once
#include <cstdint>

#include "match/events/ConnectionEvents.h"
#include "match/events/QuestionEvents.h"
#include "match/state/GameManager.h"
#include "match/state/MatchInfo.h"

namespace Multiplayer {
class IRoomRoster;
}

// The match state of a match between two devices, in the same shapes as the single-player one.
class MultiplayerManager : public TurnStateManager<MultiplayerManager, PlayerMatchInfo> {
public:
    // From the room roster found among the loaded objects; logs an error without one.
    static void Initialize();
    // One player per web player of the roster (local first); the local colour is the colour of
    // the player with the connection's own id; 200 quiz points each; blue in turn.
    static void Initialize(const Multiplayer::IRoomRoster& roster);

    static void SetTurnTeam(TeamColor team);
    static TeamColor LocalTeamColor();
    // None when absent.
    static std::shared_ptr<PlayerMatchInfo> GetPlayerInfo(TeamColor team) { return FindPlayer(team); }
    static std::shared_ptr<PlayerMatchInfo> GetPlayerInfo(uint16_t connectionID);
    // The higher total; on a tie the later player of the list.
    static std::shared_ptr<PlayerMatchInfo> GetWinningTeam();

    static std::shared_ptr<GameInfo<PlayerMatchInfo>>& InfoOf(MatchContext& c) { return c.multiplayerInfo; }

    void OnChangeTurn(const QuestionEvents::ChangeTurn& e);
    void InactivityDisconnect(const ConnectionEvents::Inativity& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
