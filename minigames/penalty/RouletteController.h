#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/scenes/BG.h"
#include "foundation/scenes/SceneName.h"
#include "foundation/scenes/SceneNames.h"
#include "minigames/penalty/MinigameDisplay.h"
#include "minigames/penalty/MinigameSceneStruct.h"
#include "minigames/penalty/Shuffle.h"

// The single-player penalty roulette (scene "Roleta"), loaded over the quiz when a side pays:
// shuffles its entries, spins them through the rows for 10 sweeps, takes the game in the
// third row, and loads it behind its curtain before unloading itself.
class RouletteController : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = Keldrun::SceneNames::Of(Keldrun::SceneName::Roleta);
    static constexpr int SPIN_SWEEPS = 10;
    static constexpr double ROW_STEP = 0.1;       // per row of a sweep, scaled time
    static constexpr double PAUSE_BEFORE_LOAD = 1.0;
    static constexpr float PANEL_SCALE_TIME = 0.25f;
    static constexpr int CHOSEN_ROW = 2;  // sibling index under minigameContent
    static constexpr int MIN_ROWS = 3;

    std::vector<MinigameSceneStruct> minigameScenes;
    // One row per entry, in the same order; each row is a direct child of minigameContent.
    std::vector<engine::Ref<MinigameDisplay>> displayedText;
    engine::Ref<engine::GameObject> minigameContent;
    engine::Ref<Keldrun::BG> bg;
    engine::Ref<engine::GameObject> roulette;

    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        return ::Shuffle<T>(list);
    }
    // Shuffles the entries in place (keeping an available game at the pick position) and
    // hands the result on.
    void Shuffle(const std::function<void(const std::vector<MinigameSceneStruct>&)>& onShuffleEnd);
    // Copies the entries in, labels the rows and starts the spin; a list whose pick cannot be
    // played selects nothing: the roulette logs, unloads itself and tells the match that no
    // penalty game was played.
    void SetList(const std::vector<MinigameSceneStruct>& list);
    void SetMiniGameTime(int sweeps = SPIN_SWEEPS);
    // The load behind the curtain (the spin's own ending).
    void ChangeScene(Keldrun::SceneName scene);
    // Announces a game start and loads it behind a black fade (not used by the spin).
    void LoadMinigame(Keldrun::SceneName scene);

    // The scene the spin stopped on (None before).
    Keldrun::SceneName ChosenScene() const { return chosen; }
    bool IsSpinning() const { return spinning; }
    bool Abandoned() const { return abandoned; }
    // Rows in their current sibling order.
    std::vector<MinigameDisplay*> RowsInOrder() const;

protected:
    void Start() override;

private:
    engine::Routine Begin();
    engine::Routine SetMiniGame(int sweeps);
    engine::Routine LoadMinigameTransition(Keldrun::SceneName scene);
    bool IsPlayable(const MinigameSceneStruct& entry) const;
    bool InList(Keldrun::SceneName scene) const;
    void Abandon(const std::string& reason);
    void UnloadSelf();

    Keldrun::SceneName chosen = Keldrun::SceneName::None;
    bool spinning = false;
    bool abandoned = false;
};
