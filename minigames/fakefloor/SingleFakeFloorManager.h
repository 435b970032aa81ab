#pragma once
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/framework/EngineScoped.h"
#include "match/events/QuestionEvents.h"
#include "minigames/fakefloor/Foot.h"
#include "minigames/fakefloor/Tile.h"
#include "minigames/fakefloor/TilePathWorld.h"
#include "minigames/fakefloor/Victory.h"

class FakeFloorBotController;

// The single-player fake-floor round: blue and the yellow bot take turns of up to 12 s on the
// board; the first foot on a finish tile earns 200 points and the round hands over to the pie.
// Once the round has ended no move, time-out or turn is taken any more.
class SingleFakeFloorManager : public engine::Component {
public:
    static constexpr int TURN_SECONDS = 10;
    static constexpr float GAUGE_MAX = 30;
    static constexpr int WIN_POINTS = 200;
    static constexpr float NEXT_LEVEL_DELAY = 3;

    static SingleFakeFloorManager* Instance() { return instance.Get(); }
    // Handlers live as long as the engine.
    static inline Keldrun::EngineStatic<struct PlayerMissesTag, engine::Event<>> PlayerMisses;
    static inline Keldrun::EngineStatic<struct HideTilesTag, engine::Event<>> HideTiles;

    std::vector<engine::Ref<TilePathWorld>> paths;
    engine::Ref<Tile> blueTeamInitial, yellowTeamInitial;
    std::map<TeamColor, engine::Ref<Tile>> CurrentTiles;
    engine::Ref<Victory> victoryPanelBlue, victoryPanelYellow;
    // A component implementing IGameplayHeader; optional.
    engine::Ref<engine::Component> header;
    engine::Coroutine timer;
    int amount = 0;
    engine::Ref<Foot> blueFoot, yellowFoot;
    engine::Ref<FakeFloorBotController> Bot;
    std::vector<engine::Ref<Tile>> currentSelectableTiles;

    static TeamColor CurrentColor();
    void SelectTile(Tile* tile);
    void SetTile(Tile* tile);
    void ResetID();
    void ResetFoot();
    const std::vector<engine::Ref<Tile>>& GetSelectableTiles() const { return currentSelectableTiles; }
    void ToggleTeam(TeamColor team);
    void ToggleTeam();
    void ChangeTeam(const QuestionEvents::SingleChangeTurn& e);
    void InitializeTiles();
    void Reset();
    void ResetTiles();
    void ShowSelectableTiles();
    bool CheckVictory() const;
    void EndGame(TeamColor team);
    void OnTimerEnded();
    void ResetAvailableTilesAmount() { amount = 0; }
    void AddAvailableTiles(int) { ++amount; }
    int GetAvailableTiles() const { return amount; }
    void PlayAvatarWrongAnimation() {}
    void PlayAvatarRightAnimation() {}
    bool Ended() const { return ended; }
    Tile* CurrentTile(TeamColor team) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown();
    engine::Routine LoadNextLevel();
    Foot* FootOf(TeamColor team) const;

    static inline engine::Ref<SingleFakeFloorManager> instance;
    bool ended = false;
    // A move is under way: the hop and its result; a time-out meanwhile is not taken.
    bool moving = false;
};
