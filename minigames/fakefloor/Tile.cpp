/*
 * Runs the board's tile moves: offering tiles, taking a tap and settling the landing.
 * ShowAdjacentTiles makes a tile's free neighbours selectable, a pointer release on one of them
 * passes SelectTile's checks on to the manager, and CheckFloor then marks the tile occupied or
 * broken. Either mark keeps the tile out of later offers and taps. The manager's HideTiles event
 * withdraws an offer.
 */
#include "minigames/fakefloor/Tile.h"

#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/fakefloor/SingleFakeFloorManager.h"

using Keldrun::SoundManagerStruct;

namespace {
SingleFakeFloorManager* Manager() { return SingleFakeFloorManager::Instance(); }
}  // namespace

void Tile::Awake() { _isSelectable = false; }

// OnDisable binds the same object and method, so its Remove names the handler added here.
void Tile::OnEnable() { SingleFakeFloorManager::HideTiles->Add(engine::Event<>::Handler::Bind(this, &Tile::HideTile)); }
void Tile::OnDisable() { SingleFakeFloorManager::HideTiles->Remove(engine::Event<>::Handler::Bind(this, &Tile::HideTile)); }

TeamColor Tile::CurrentColor() { return SingleFakeFloorManager::CurrentColor(); }

void Tile::Trigger(const std::string& name) {
    lastTrigger = name;
    if (auto* a = GetComponent<engine::Animator>()) a->SetTrigger(name);
}

void Tile::SetSelectable(bool value) {
    _isSelectable = value;
    if (!_isBroken) {
        visible = value;
        // Off turn the tile still shows or hides, but its highlight stays as it was and it is not
        // counted as available.
        if (!SinglePlayerManager::IsMyTurn()) return;
        highlighted = value;
        Trigger("Show");
        if (value)
            if (auto* m = Manager()) m->AddAvailableTiles(1);
    } else if (value) {
        if (auto* m = Manager()) m->AddAvailableTiles(1);
    }
}

void Tile::SelectTile() {
    if (isOccupied || _isBroken) {
        engine::Log::Info("Ocupado ou quebrado");
        return;
    }
    // Only a tile offered this turn takes a move: not the finish from afar, not a hidden one.
    if (!_isSelectable) return;
    if (auto* m = Manager()) m->SelectTile(this);
}

void Tile::OnPointerUp(engine::PointerEventData&) {
    if (SinglePlayerManager::IsMyTurn()) SelectTile();
    else engine::Log::Info(std::string("Turno Atual: ") + ToString(CurrentColor()));
}

std::vector<engine::Ref<Tile>> Tile::ShowAdjacentTiles() {
    std::vector<engine::Ref<Tile>> offered;
    const TeamColor side = CurrentColor();
    const TileInfo* info = nullptr;
    // The first record of the side's colour decides; a later one of the same colour is not read.
    for (auto& i : adjacentTiles)
        if (i.color == side) {
            info = &i;
            break;
        }
    if (!info) return offered;
    const auto targets = info->Tiles;  // a copy: setting a tile may run handlers
    for (auto& ref : targets) {
        Tile* t = ref.Get();
        if (!t || t->IsBroken() || t->isOccupied) continue;
        t->SetSelectable(true);
        offered.push_back(ref);
    }
    if (SinglePlayerManager::IsMyTurn()) {
        highlighted = true;
        Trigger("Show");
    }
    return offered;
}

// The ID picks the landing sound in CheckFloor: tile 3 plays "Tile_3".
void Tile::Initialize(int, int tileID) { _tileID = tileID; }

// A tile that holds stays occupied and reaches the manager through SetTile after the delay; one
// that breaks reports the miss at once, with no wait. Both then call onComplete, but if the tile
// is gone the routine ends without it.
engine::Routine Tile::CheckFloor(engine::Ref<Tile> ref, std::function<void()> onComplete) {
    Tile* tile = ref.Get();
    if (!tile) co_return;
    if (!tile->isBreakable) {
        tile->isOccupied = true;
        tile->visible = true;
        tile->highlighted = true;
        tile->Trigger("Score");
        SoundManagerStruct::PlaySound("Tile_" + std::to_string(tile->_tileID));
        if (auto* m = Manager()) m->PlayAvatarRightAnimation();
        co_await engine::WaitForSeconds(ANIMATION_DELAY);
        // The tile may have been destroyed during the wait, so the pointer is fetched again before
        // use.
        tile = ref.Get();
        if (!tile) co_return;
        tile->visible = false;
        tile->highlighted = false;
        if (auto* m = Manager()) m->SetTile(tile);
    } else {
        tile->_isBroken = true;
        tile->visible = true;
        tile->Trigger("Break");
        if (auto* m = Manager()) m->ResetFoot();
        SingleFakeFloorManager::PlayerMisses->Invoke();
        SoundManagerStruct::PlaySound("Tile_Quebra");
    }
    if (onComplete) onComplete();
}
