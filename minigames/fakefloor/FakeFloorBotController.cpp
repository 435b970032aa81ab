/*
 * Plays one side's turns on the board. A turn event for its colour goes through the behaviour's
 * Behave, whose callback starts Think; Think pauses, then either steps on a remembered tile or has
 * SelectTile draw one from the manager's offer. rightTiles keeps safe tiles in the order they were
 * found, and tileIndex is the place of the next one to replay, so the two must move together. A
 * miss in this side's turn puts tileIndex back to 0 while the memory stays.
 */
#include "minigames/fakefloor/FakeFloorBotController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "match/events/BusHandlers.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/fakefloor/SingleFakeFloorManager.h"

void FakeFloorBotController::OnEnable() {
    SubscribeBus(this, &FakeFloorBotController::StartTurn);
    SingleFakeFloorManager::PlayerMisses->Add(engine::Event<>::Handler::Bind(this, &FakeFloorBotController::OnPlayerMisses));
}

void FakeFloorBotController::OnDisable() {
    UnsubscribeBus(this, &FakeFloorBotController::StartTurn);
    SingleFakeFloorManager::PlayerMisses->Remove(engine::Event<>::Handler::Bind(this, &FakeFloorBotController::OnPlayerMisses));
    StopCoroutine(thinking);
}

void FakeFloorBotController::OnPlayerMisses() {
    if (SinglePlayerManager::GetCurrentTeam() == _color) tileIndex = 0;
}

void FakeFloorBotController::StartTurn(const QuestionEvents::SingleChangeTurn& e) {
    if (!e.Turn || e.Turn->currentTeam != _color) return;
    if (!_behaviour) return;
    // The callback may run later than this call, so it holds a Ref and looks the bot up again
    // instead of keeping a bare this.
    engine::Ref<FakeFloorBotController> self(this);
    _behaviour->Behave([self] {
        if (auto* b = self.Get()) {
            // A thought left over from an earlier turn must not make a second move in this one.
            b->StopCoroutine(b->thinking);
            b->thinking = b->StartCoroutine(b->Think());
        }
    });
}

bool FakeFloorBotController::IsOffered(Tile* tile) const {
    auto* m = SingleFakeFloorManager::Instance();
    if (!m || !tile) return false;
    for (auto& t : m->GetSelectableTiles())
        if (t.Get() == tile) return tile->IsSelectable();
    return false;
}

engine::Routine FakeFloorBotController::Think() {
    if (tileIndex < 0 || size_t(tileIndex) >= rightTiles.size()) {
        co_await engine::WaitForSeconds(engine::Random::Range(NEW_MIN, NEW_MAX));
        SelectTile();
        co_return;
    }
    co_await engine::WaitForSeconds(engine::Random::Range(MEMORY_MIN, MEMORY_MAX));
    // tileIndex and the list can change while the coroutine sleeps, so the bound is tested again
    // before indexing.
    if (size_t(tileIndex) >= rightTiles.size()) {
        SelectTile();
        co_return;
    }
    Tile* remembered = rightTiles[size_t(tileIndex)].Get();
    if (remembered && remembered->IsBreakable()) {
        engine::Log::Info("Não era para ele estar aqui");
        rightTiles.erase(rightTiles.begin() + tileIndex);
        SelectTile();
    } else if (!IsOffered(remembered)) {
        // Held by the other foot, or memory and position disagree: step somewhere offered.
        SelectTile();
    } else {
        ++tileIndex;
        remembered->SelectTile();
    }
}

void FakeFloorBotController::SelectTile() {
    auto* m = SingleFakeFloorManager::Instance();
    if (!m) return;
    const auto offered = m->GetSelectableTiles();
    if (offered.empty()) return;
    engine::Ref<Tile> pick = offered[size_t(engine::Random::Range(0, int(offered.size())))];
    Tile* tile = pick.Get();
    if (!tile) return;
    // A breakable pick will send the foot back to its start, so the replay begins again from the
    // first remembered tile.
    if (tile->IsBreakable()) {
        tileIndex = 0;
    } else {
        auto it = std::find_if(rightTiles.begin(), rightTiles.end(), [tile](const engine::Ref<Tile>& r) { return r.Get() == tile; });
        // With two tiles remembered and tileIndex 2, a new safe pick becomes entry 2 and tileIndex
        // 3; picking entry 0 again gives tileIndex 1.
        if (it == rightTiles.end()) {
            rightTiles.push_back(pick);
            ++tileIndex;
        } else {
            // A tile already remembered: the step count follows it to one past its place.
            tileIndex = int(it - rightTiles.begin()) + 1;
        }
    }
    tile->SelectTile();
}
