#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "match/events/MiniGameEvents.h"

// In the single-player quiz scene: turns a penalty game's result into quiz points and the
// next question.
class MiniGamesController : public engine::Component {
public:
    // The minigame assets of the "MiniGames" folder; the scene fills it.
    std::vector<std::shared_ptr<const MiniGameAttribute>> miniGames;
    std::shared_ptr<const MiniGameAttribute> m_activeMiniGame;

    // 200 quiz points to the side in turn when it won, else to the other side; then the
    // question is finished, with the turn handed over after a loss.
    void OnMiniGameFinished(const MiniGameEvents::MiniGameFinished& e);
    // No penalty game after all: logged, then the next question with the turn handed over, as
    // after a question nobody scored on.
    void OnMiniGameNotPlayed(const MiniGameEvents::MiniGameNotPlayed& e);
    // Not subscribed: the roulette picks the game in the match flow.
    void OnLoadMiniGameRequest(const MiniGameEvents::LoadMiniGame& e);
    // An active minigame picked by a uniform shuffle: announced, then loaded additively behind
    // a 0.5 s fade. Nothing to load without an active one.
    void LoadRandomMiniGame();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
