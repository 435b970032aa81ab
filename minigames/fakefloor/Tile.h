#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "match/state/TeamColor.h"

class Tile;

// The tiles a side may step to from the tile that owns the record.
struct TileInfo {
    TeamColor color = TeamColor::Azul;
    std::vector<engine::Ref<Tile>> Tiles;
};

// One tile of the board. It is offered to the side in turn, takes that side's tap, and after
// a hop tells whether it held (safe) or broke (false).
class Tile : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float ANIMATION_DELAY = 1;

    int _tileID = 0;
    bool isOccupied = false;
    bool isBreakable = false;
    bool finishTile = false;
    std::vector<TileInfo> adjacentTiles;
    // What the view shows: the tile itself, its highlight, and the last animation trigger.
    bool visible = false;
    bool highlighted = false;
    std::string lastTrigger;

    bool IsSelectable() const { return _isSelectable; }
    void SetSelectable(bool value);
    void HideTile() { SetSelectable(false); }
    bool IsBreakable() const { return isBreakable; }
    bool IsBroken() const { return _isBroken; }
    bool FinishTile() const { return finishTile; }
    static TeamColor CurrentColor();

    // A move onto this tile by the side in turn; only a tile offered this turn takes it.
    void SelectTile();
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override;
    // Offers the tiles the side in turn may step to from here, and returns them.
    std::vector<engine::Ref<Tile>> ShowAdjacentTiles();
    void Initialize(int pathID, int tileID);
    void Trigger(const std::string& name);

    // The step result after a foot landed on `tile`; run as a routine of the foot.
    static engine::Routine CheckFloor(engine::Ref<Tile> tile, std::function<void()> onComplete);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isSelectable = false;
    bool _isBroken = false;
};
