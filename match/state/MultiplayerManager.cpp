/*
 * Builds and updates the state of an online match from the room roster and from bus events.
 * Initialization creates the match state, adds the players and then gives out the starting points.
 * While the component is enabled, turn events replace the current turn and inactivity events end
 * the match by walk-over.
 */
#include "match/state/MultiplayerManager.h"

#include "match/events/BusHandlers.h"
#include "match/services/MatchServices.h"
#include "online/IRoomRoster.h"

void MultiplayerManager::Initialize() {
    auto* roster = engine::FindObjectOfType<Multiplayer::IRoomRoster>();
    // Without a roster the previous match state stays as it was.
    if (!roster) {
        engine::Log::Error("[Match] no room roster for the match state");
        return;
    }
    Initialize(*roster);
}

void MultiplayerManager::Initialize(const Multiplayer::IRoomRoster& roster) {
    // Must come first: everything below writes through Info, and a fresh one also drops the last
    // match's players and turn.
    Info = std::make_shared<GameInfo<PlayerMatchInfo>>();
    MatchContext::Current().BeginMatch(MatchContext::Kind::Online, MatchServices::Current().IsFriendGameplay());
    ClearInativity();
    const uint16_t own = roster.LocalConnectionID();
    for (const auto& w : roster.GetWebPlayers()) {
        Info->Players.push_back(std::make_shared<PlayerMatchInfo>(w.ConnectionID(), w.PlayerName(), w.PlayerColor()));
        // If no player has the own id, the local colour keeps its default, Azul.
        if (w.ConnectionID() == own) Info->localPlayerColor = w.PlayerColor();
    }
    // Points are looked up by colour, so the players must already be in the list; a colour nobody
    // holds is skipped. The fresh turn starts at Azul, so these two calls cover Azul and Amarelo.
    SetPlayerPoints(GetCurrentTeam(), Info->Mode, 200);
    SetPlayerPoints(GetNextTeam(), Info->Mode, 200);
    SetTurnTeam(TeamColor::Azul);
}

// Changes the shared turn record in place, so everyone holding it sees the new side. Unlike
// StoreTurn, it does not vibrate.
void MultiplayerManager::SetTurnTeam(TeamColor team) {
    if (HasInfo()) Info->CurrentTurn->currentTeam = team;
}

TeamColor MultiplayerManager::LocalTeamColor() { return HasInfo() ? Info->localPlayerColor : TeamColor::None; }

std::shared_ptr<PlayerMatchInfo> MultiplayerManager::GetPlayerInfo(uint16_t connectionID) {
    if (!HasInfo()) return nullptr;
    for (auto& p : Info->Players)
        if (p->ConnectionID == connectionID) return p;
    return nullptr;
}

// With totals of 400 and 400 the second player replaces the first, whereas the single-player
// version returns null on a tie. An empty list gives null.
std::shared_ptr<PlayerMatchInfo> MultiplayerManager::GetWinningTeam() {
    if (!HasInfo()) return nullptr;
    std::shared_ptr<PlayerMatchInfo> best;
    for (auto& p : Info->Players)
        if (!best || p->GetTotalPoints() >= best->GetTotalPoints()) best = p;
    return best;
}

void MultiplayerManager::OnChangeTurn(const QuestionEvents::ChangeTurn& e) { StoreTurn(e.Turn); }

void MultiplayerManager::InactivityDisconnect(const ConnectionEvents::Inativity& e) {
    if (!HasInfo()) return;
    // If the local side is Azul and Amarelo went inactive, this is false: the local player wins
    // and the toast is "PlayerQuit". The flag is captured by value because the callback may run
    // after this handler has returned.
    const bool localInactive = e.InactiveColor == Info->localPlayerColor;
    WO_EndGame(!localInactive, [localInactive] {
        MatchServices::Current().ShowToast(localInactive ? "PlayerInactive" : "PlayerQuit");
    });
}

void MultiplayerManager::OnEnable() {
    SubscribeBus(this, &MultiplayerManager::OnChangeTurn);
    SubscribeBus(this, &MultiplayerManager::InactivityDisconnect);
}

void MultiplayerManager::OnDisable() {
    UnsubscribeBus(this, &MultiplayerManager::OnChangeTurn);
    UnsubscribeBus(this, &MultiplayerManager::InactivityDisconnect);
}
