#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/framework/EngineScoped.h"
#include "foundation/scenes/SceneName.h"

// The single-player table round: two balls rolled into holes within 30 s. A ball counts as
// in the moment it enters a hole, so the second one stops the clock at once and wins even
// if its drop ends after the time would have run out; the outcome is decided once.
class MesaBuracoManager : public engine::Component {
public:
    static constexpr int MAXBALLS = 2;
    static constexpr float GAME_TIME = 30;
    static constexpr float COUNT_SOUND_AT = 6.5f;

    static MesaBuracoManager* Instance() { return instance.Get(); }
    // A ball has finished dropping into a hole. Its handlers live as long as the engine.
    static inline Keldrun::EngineStatic<MesaBuracoManager, engine::Event<>> onBallEnterHole;
    // Raised once when the game ends (true: a win).
    struct FinishedTag {};
    static inline Keldrun::EngineStatic<FinishedTag, engine::Event<bool>> onMiniGameFinished;

    // A component implementing IGameplayHeader; optional.
    engine::Ref<engine::Component> header;
    std::vector<engine::Ref<engine::GameObject>> icons;
    std::vector<engine::Vec3> spawnPoints;
    engine::Template _ball;
    int currentBalls = 0;
    bool startedCount = false;
    Keldrun::SceneName thisSceneName = Keldrun::SceneName::Minigame_Mesa;
    float timer = GAME_TIME;
    int seconds = int(GAME_TIME);
    bool isGameEnded = false;

    int GetCurrentBallCount() const { return currentBalls; }
    int BallsInHoles() const { return ballsIn; }
    float Timer() const { return timer; }
    // The count sound plays once, on the first write made at 6.5 s or less; a write made
    // with the time up starts the defeat instead of storing.
    void SetTimer(float value);
    // A ball has just entered a hole (the hole checked it was not in one already).
    void BallEnteredHole();
    // A ball has finished dropping: its icon, and the win with the second.
    void AddBall();
    bool OutcomeDecided() const { return resultStarted; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGameFinished(bool victory);
    void SpawnBalls();
    void StartDefeat();
    engine::Routine VictoryRoutine();
    engine::Routine DefeatRoutine();

    static inline engine::Ref<MesaBuracoManager> instance;
    int ballsIn = 0;
    bool resultStarted = false;
};
