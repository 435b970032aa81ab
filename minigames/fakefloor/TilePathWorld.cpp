/*
 * Numbers the tiles of one path and offers or hides them for a side.
 */
#include "minigames/fakefloor/TilePathWorld.h"

#include "minigames/fakefloor/SingleFakeFloorManager.h"

void TilePathWorld::Initialize(int pathID) {
    // The ID is the position in the list, so an empty entry leaves a gap: with the second of three
    // empty, the IDs are 0 and 2.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (auto* t = buttons[i].Get()) t->Initialize(pathID, int(i));
}

void TilePathWorld::HideTiles() {
    for (auto& b : buttons)
        if (auto* t = b.Get()) t->SetSelectable(false);
}

void TilePathWorld::ShowTiles(TeamColor color, int index) {
    if (index >= 0 && size_t(index) < buttons.size()) {
        Tile* t = buttons[size_t(index)].Get();
        if (t && !t->isOccupied && !t->IsBroken())
            for (TeamColor c : teams)
                if (c == color) t->SetSelectable(true);
    }
    auto* m = SingleFakeFloorManager::Instance();
    // This check runs even when the index is out of range or the tile was refused, so a call that
    // offers nothing can still raise a miss.
    if (m && m->GetAvailableTiles() <= 0) SingleFakeFloorManager::PlayerMisses->Invoke();
}
