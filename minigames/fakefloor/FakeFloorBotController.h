#pragma once
#include <vector>

#include "match/bots/BotBehaviour.h"
#include "match/bots/BotControllerBase.h"
#include "match/events/QuestionEvents.h"
#include "minigames/fakefloor/Tile.h"

// The yellow bot of the fake floor: replays the safe tiles it found, one per step, after
// short pauses; where it knows nothing it waits longer and picks an offered tile at random.
class FakeFloorBotController : public BotController<FakeFloorBotBehaviour> {
public:
    static constexpr float MEMORY_MIN = 0.25f, MEMORY_MAX = 1;
    static constexpr float NEW_MIN = 1, NEW_MAX = 5;

    std::vector<engine::Ref<Tile>> rightTiles;
    int tileIndex = 0;

    void StartTurn(const QuestionEvents::SingleChangeTurn& e);
    void SelectTile();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerMisses();
    bool IsOffered(Tile* tile) const;
    engine::Routine Think();
    engine::Coroutine thinking;
};
