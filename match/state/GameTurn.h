#pragma once
#include <memory>

#include "match/state/GameState.h"
#include "match/state/TeamColor.h"

// The side in turn and its state. Shared by reference: the match holder keeps the very record
// a turn event carried, so a later change to it (a penalty game setting Minigame) is seen by all.
class GameTurn {
public:
    GameTurn() = default;
    GameTurn(TeamColor team, GameState state) : currentTeam(team), currentState(state) {}
    static std::shared_ptr<GameTurn> Make(TeamColor team, GameState state) {
        return std::make_shared<GameTurn>(team, state);
    }

    TeamColor currentTeam = TeamColor::Azul;
    GameState currentState = GameState::Vorna;
};
