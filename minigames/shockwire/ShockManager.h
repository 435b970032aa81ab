#pragma once
#include "engine/core/Engine.h"
#include "foundation/framework/EngineScoped.h"
#include "foundation/scenes/SceneName.h"

// The single-player shock-wire round: a 30 s countdown, the count sound near the end, and
// one outcome: the finish line (victory) or the time running out (defeat). Whichever comes
// first decides; the other is ignored.
class ShockManager : public engine::Component {
public:
    static constexpr float GAME_TIME = 30;
    static constexpr float COUNT_SOUND_AT = 6.5f;

    static ShockManager* Instance() { return instance.Get(); }
    // Raised once when the game ends (true: a win); the ring and the manager freeze on it.
    // Its handlers live as long as the engine.
    static inline Keldrun::EngineStatic<ShockManager, engine::Event<bool>> onMiniGameFinished;

    float timer = GAME_TIME;
    bool startedCount = false;
    Keldrun::SceneName thisSceneName = Keldrun::SceneName::Minigame_Choque;
    // A component implementing IGameplayHeader; optional.
    engine::Ref<engine::Component> header;
    bool isGameEnded = false;
    int seconds = int(GAME_TIME);
    bool m_cleared = false;

    float Timer() const { return timer; }
    // The count sound plays once, on the first write made at 6.5 s or less; a write made
    // with the time up starts the defeat instead of storing.
    void SetTimer(float value);
    // Ends the game with this outcome unless it has already been decided.
    void FinishGame(bool victory);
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
    void StartDefeat();
    engine::Routine VictoryRoutine();
    engine::Routine DefeatRoutine();

    static inline engine::Ref<ShockManager> instance;
    bool resultStarted = false;
};
