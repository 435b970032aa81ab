#pragma once
#include "engine/core/Engine.h"
#include "match/state/TeamColor.h"

class Tile;

// A side's foot: hops to a chosen tile, then lets the tile decide; after a false step it
// goes back to its start.
class Foot : public engine::Component {
public:
    static constexpr const char* Jump = "Pula";
    static constexpr const char* Erra = "Erra";
    static constexpr float HOP_TIME = 0.5f;
    static constexpr float DELAY = 1;

    TeamColor color = TeamColor::Azul;
    engine::Vec3 startPoint{};
    std::string lastTrigger;

    void OnWorldTileSelected(Tile* tile);
    void MoveFoot(Tile* tile, float x, float y);
    void ResetFoot();
    void CheckFloor(Tile* tile);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine Hop(engine::Ref<Tile> tile, engine::Vec3 from, engine::Vec3 to);
    engine::Routine Return();
    bool hopping = false;
    float hopTime = 0;
    engine::Vec3 hopFrom{}, hopTo{};
};
