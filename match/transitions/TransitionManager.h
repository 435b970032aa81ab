#pragma once
#include <functional>
#include <string>

#include "engine/core/PersistentSingleton.h"
#include "foundation/framework/EngineScoped.h"
#include "foundation/scenes/SceneNames.h"
#include "match/state/MatchContext.h"
#include "match/state/TeamColor.h"

// Runs the scene changes of a match behind the two-panel curtain: round banners, result
// cards and the end screen. While a banner or a card is up the time scale is 0; the
// curtain's opening sets it back to 1.
class TransitionManager : public engine::PersistentSingleton<TransitionManager> {
public:
    static constexpr const char* ROUND_SCENE = Keldrun::SceneNames::ROUND;
    static constexpr const char* RESULT_SCENE = Keldrun::SceneNames::RESULT;
    static constexpr const char* END_GAME_SCENE = Keldrun::SceneNames::Of(Keldrun::SceneName::EndGame);

    // Ignored while a banner or a card is loaded or on its way.
    static void RoundTransition(const std::string& number, const std::string& title, const std::string& sceneName,
                                bool closeBG = false);
    static void ResultTransition(const std::string& title, const std::string& description, const std::string& sceneName,
                                 TeamColor teamToShow, std::function<void()> onClose = {});
    // The card of the last penalty game, then the fake-floor banner.
    static void ResultAndRound(const std::string& title, const std::string& description, const std::string& sceneName,
                               TeamColor teamToShow, std::function<void()> onClose = {});
    // Runs once per match: later calls are dropped until the end screen unloads or a new
    // match's first banner starts.
    static void EndGameTransition(std::function<void()> onGameEnded = {});

    // Whether the match is online (decides the fake-floor scene after the last penalty).
    static inline Keldrun::StaticFacade<std::function<bool()>, MatchContext::OnlineSwitch> isConnected;
    // The end screen's entry animation (its view registers this when it loads).
    static inline std::function<void()> endGameEntry;
    static TransitionManager* Create();
    static bool Busy();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine RoundRoutine(std::string number, std::string title, std::string sceneName, bool closeBG);
    engine::Routine ResultRoutine(std::string title, std::string description, std::string sceneName, TeamColor team,
                                  std::function<void()> onClose);
    engine::Routine ResultNextScene(std::string sceneName, std::string remembered);
    engine::Routine ResultAndRoundRoutine(std::string title, std::string description, TeamColor team,
                                          std::function<void()> onClose);
    engine::Routine EndGameRoutine(std::function<void()> onGameEnded);
    void OnSceneUnloaded(const std::string& name);
    static bool Guarded();

    int starting = 0;  // banner/card transitions whose scene is not loaded yet
    bool endGameLatched = false;
    engine::Event<const std::string&>::Handler unloadHandler;
};
