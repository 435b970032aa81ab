/*
 * Builds and updates the state of a match against the bot. Initialization creates the match state,
 * adds the local player and the bot, and then gives out the starting points. While the component
 * is enabled, turn events replace the current turn, and inactivity of the local side ends the
 * match as a loss.
 */
#include "match/state/SinglePlayerManager.h"

#include "backend/Controller.h"
#include "backend/PlayerBehaviour.h"
#include "match/bots/BotControllerBase.h"
#include "match/events/BusHandlers.h"
#include "match/services/MatchServices.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

void SinglePlayerManager::Initialize() {
    // The player list and points below go through Info, so the new state has to be in place before
    // them.
    Info = std::make_shared<GameInfo<SinglePlayerMatchInfo>>();
    MatchContext::Current().BeginMatch(MatchContext::Kind::SinglePlayer);
    // A mark left by the last match must not count in this one.
    ClearInativity();
    std::string name;
    // Without a controller or a current player, the name comes from PlayerInfo instead, so a match
    // can start without either.
    if (auto* c = Controller::Instance(); c && c->currentPlayer) name = c->currentPlayer->Name();
    else name = PlayerInfo::ReturnNameOldOurDevice();
    // Keep Azul ahead of Amarelo, since screens index this list by position.
    Info->Players.push_back(std::make_shared<SinglePlayerMatchInfo>(TeamColor::Azul, name, PlayerBehaviour::GetPlayerEquips()));
    Info->Players.push_back(std::make_shared<SinglePlayerMatchInfo>(TeamColor::Amarelo, BotControllerBase::GetBotName(),
                                                                    BotControllerBase::GetAvatarEquips()));
    Info->localPlayerColor = TeamColor::Azul;
    // Needs both players in the list, because points are set by looking up the colour. A new turn
    // starts at Azul, so Azul gets its 200 here and Amarelo on the next line.
    SetPlayerPoints(GetCurrentTeam(), Info->Mode, 200);
    SetPlayerPoints(GetNextTeam(), Info->Mode, 200);
}

std::shared_ptr<SinglePlayerMatchInfo> SinglePlayerManager::GetPlayerInfo(TeamColor team) {
    auto p = FindPlayer(team);
    // FindPlayer has already logged the case of no match at all, so this reports only a colour
    // missing from an existing match.
    if (!p && Info) engine::Log::Error(std::string("[Match] no player of colour ") + ToString(team));
    return p;
}

std::shared_ptr<SinglePlayerMatchInfo> SinglePlayerManager::GetWinningTeam() {
    if (!HasInfo()) return nullptr;
    std::shared_ptr<SinglePlayerMatchInfo> best;
    int bestTotal = 0;
    bool tie = false;
    for (auto& p : Info->Players) {
        // Read once per player, because each call also writes a log line.
        int total = p->GetTotalPoints();
        // A strictly higher total takes the lead and clears an earlier tie. Totals of 300 and 300
        // end as a tie and return null; 300 and 350 return the second player.
        if (!best || total > bestTotal) {
            best = p;
            bestTotal = total;
            tie = false;
        } else if (total == bestTotal) {
            tie = true;
        }
    }
    return tie ? nullptr : best;
}

void SinglePlayerManager::OnSingleChangeTurn(const QuestionEvents::SingleChangeTurn& e) { StoreTurn(e.Turn); }

void SinglePlayerManager::InactivityDisconnect(const ConnectionEvents::SingleInativity& e) {
    // Azul is the local player, so inactivity of the bot's side never ends the match.
    if (e.InactiveColor != TeamColor::Azul) return;
    // Victory is always false here, as only the local player can get this far.
    WO_EndGame(false, [] { MatchServices::Current().ShowToast("PlayerInactive"); });
}

void SinglePlayerManager::OnEnable() {
    SubscribeBus(this, &SinglePlayerManager::OnSingleChangeTurn);
    SubscribeBus(this, &SinglePlayerManager::InactivityDisconnect);
}

// Mirrors OnEnable; a handler added there must be removed here as well.
void SinglePlayerManager::OnDisable() {
    UnsubscribeBus(this, &SinglePlayerManager::OnSingleChangeTurn);
    UnsubscribeBus(this, &SinglePlayerManager::InactivityDisconnect);
}
