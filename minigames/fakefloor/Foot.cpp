/*
 * Moves a side's foot and hands the outcome to others. A chosen tile starts Hop, which sets up the
 * movement that Update carries out frame by frame, and on landing starts the tile's floor check. A
 * false step comes back through ResetFoot, which waits and then returns both the side's tile and
 * the foot to the start.
 */
#include "minigames/fakefloor/Foot.h"

#include "minigames/fakefloor/SingleFakeFloorManager.h"
#include "minigames/fakefloor/Tile.h"

void Foot::Awake() { gameObject()->localPosition = startPoint; }

void Foot::OnWorldTileSelected(Tile* tile) {
    if (!tile || color != SingleFakeFloorManager::CurrentColor()) return;
    const engine::Vec3 p = tile->gameObject()->Position();
    MoveFoot(tile, p.x, p.y);
}

void Foot::MoveFoot(Tile* tile, float x, float y) {
    lastTrigger = Jump;
    const engine::Vec3 from = gameObject()->localPosition;
    // The foot keeps its own z; the tile gives x and y.
    StartCoroutine(Hop(engine::Ref<Tile>(tile), from, {x, y, from.z}));
}

engine::Routine Foot::Hop(engine::Ref<Tile> tile, engine::Vec3 from, engine::Vec3 to) {
    hopFrom = from;
    hopTo = to;
    hopTime = 0;
    hopping = true;
    co_await engine::WaitForSeconds(HOP_TIME);
    hopping = false;
    // Frames rarely end exactly at HOP_TIME, so the foot is put precisely on the tile before the
    // floor is checked.
    gameObject()->localPosition = to;
    StartCoroutine(Tile::CheckFloor(tile, nullptr));
}

void Foot::Update() {
    if (!hopping) return;
    hopTime += engine::Time::DeltaTime();
    // Capped at 1, so a long frame cannot overshoot; 0.25 s into the hop gives 0.5, halfway.
    const float k = hopTime >= HOP_TIME ? 1.f : hopTime / HOP_TIME;
    gameObject()->localPosition = hopFrom + (hopTo - hopFrom) * k;
}

void Foot::CheckFloor(Tile* tile) { StartCoroutine(Tile::CheckFloor(engine::Ref<Tile>(tile), nullptr)); }

void Foot::ResetFoot() {
    if (color != SingleFakeFloorManager::CurrentColor()) return;
    StartCoroutine(Return());
}

engine::Routine Foot::Return() {
    const engine::Vec3 start = startPoint;
    lastTrigger = Erra;
    co_await engine::WaitForSeconds(DELAY);
    if (auto* m = SingleFakeFloorManager::Instance()) m->ResetID();
    gameObject()->localPosition = start;
}
