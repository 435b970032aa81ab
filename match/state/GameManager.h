#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/framework/EngineScoped.h"
#include "match/state/GameInfo.h"
#include "match/state/MatchContext.h"
#include "match/state/TeamColor.h"

// Base of the two match-state components. The inactivity marks live in the match context.
class GameManager : public engine::Component {
    struct InactivitySource {
        static std::map<TeamColor, bool>& Slot() { return MatchContext::Current().inactivity; }
    };

public:
    // Inactivity mark of each side.
    static inline Keldrun::StaticFacade<std::map<TeamColor, bool>, InactivitySource> Inativity;

    // false clears the mark; true sets it, or, when it was already set, runs `action` (the mark
    // stays). So two time-outs of one side with no tap of that side in between end the match.
    static void SetInativity(TeamColor team, bool value, const std::function<void()>& action);
    // Both marks cleared; every new match starts with them so.
    static void ClearInativity();
    static void Initialize() {}
    // One play, and one loss when lost, once per match (the end, a walk-over or a quit).
    static void CountResult(bool lost);

protected:
    // Shared by both states: the main controller's victory flag, then the end transition.
    static void EndMatchByWalkOver(bool victory, std::function<void()> onGameEnded);
    // One vibration when the turn comes to the local side, unless vibration is switched off.
    static void VibrateForLocalTurn(TeamColor newSide, TeamColor localSide);
};

// The operations both match states offer over their own Info (in the match context).
template <class Derived, class TPlayer>
class TurnStateManager : public GameManager {
    struct InfoSource {
        static std::shared_ptr<GameInfo<TPlayer>>& Slot() { return Derived::InfoOf(MatchContext::Current()); }
    };

public:
    using Player = TPlayer;
    static inline Keldrun::StaticFacade<std::shared_ptr<GameInfo<TPlayer>>, InfoSource> Info;

    static TeamColor GetCurrentTeam() { return HasInfo() ? Info->CurrentTurn->currentTeam : TeamColor::None; }
    static TeamColor GetNextTeam() { return GetCurrentTeam() == TeamColor::Amarelo ? TeamColor::Azul : TeamColor::Amarelo; }
    static GameState GetState() { return HasInfo() ? Info->CurrentTurn->currentState : GameState::Vorna; }
    static bool IsMyTurn() { return HasInfo() && Info->CurrentTurn->currentTeam == Info->localPlayerColor; }

    static void SetPlayerPoints(TeamColor team, GameMode mode, int points) {
        if (auto p = Derived::GetPlayerInfo(team)) p->SetPoints(mode, points);
    }
    static void GrantPlayerPoints(TeamColor team, GameMode mode, int points) {
        if (auto p = Derived::GetPlayerInfo(team)) p->GrantPoints(mode, points);
    }
    static void ResetPlayerPoints(TeamColor team, GameMode mode) {
        if (auto p = Derived::GetPlayerInfo(team)) p->ResetPoints(mode);
    }
    // The first player of that colour; none when there is no such player (or no match).
    static std::shared_ptr<TPlayer> FindPlayer(TeamColor team) {
        if (!HasInfo()) return nullptr;
        for (auto& p : Info->Players)
            if (p && p->Color == team) return p;
        return nullptr;
    }
    static std::shared_ptr<TPlayer> GetRandomPlayer() {
        if (!HasInfo() || Info->Players.empty()) return nullptr;
        int i = engine::Random::Range(0, int(Info->Players.size()));
        return Info->Players[size_t(i)];
    }
    static void WO_EndGame(bool victory, std::function<void()> onGameEnded) {
        EndMatchByWalkOver(victory, std::move(onGameEnded));
    }
    static void ResetInfo() { Info = nullptr; }

protected:
    static bool HasInfo() {
        if (Info) return true;
        engine::Log::Error("[Match] no match state");
        return false;
    }
    // The turn record of the event replaces the current one (the same object).
    static void StoreTurn(const std::shared_ptr<GameTurn>& turn) {
        if (!turn || !HasInfo()) return;
        Info->CurrentTurn = turn;
        VibrateForLocalTurn(turn->currentTeam, Info->localPlayerColor);
    }
};
