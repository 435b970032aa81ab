#pragma once
#include <memory>
#include <vector>

#include "match/state/GameMode.h"
#include "match/state/GameTurn.h"

// The match holder, generic over the player record. Players are kept in order (blue first in
// single player; screens index the list by position).
template <class TPlayer>
class GameInfo {
public:
    bool IsInitialized = true;
    std::shared_ptr<GameTurn> CurrentTurn = std::make_shared<GameTurn>();
    GameMode Mode = GameMode::VornaOuQuelta;
    std::vector<std::shared_ptr<TPlayer>> Players;
    TeamColor localPlayerColor = TeamColor::Azul;
};
