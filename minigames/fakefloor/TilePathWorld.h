#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "minigames/fakefloor/Tile.h"

// One path of the board: its tiles from the start line onward.
class TilePathWorld : public engine::Component {
public:
    std::vector<engine::Ref<Tile>> buttons;
    std::vector<TeamColor> teams;

    void Initialize(int pathID);
    void HideTiles();
    void ShowTiles(TeamColor color, int index);
};
