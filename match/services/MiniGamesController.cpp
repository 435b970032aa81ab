/*
 * Turns the outcome of a penalty game into quiz points and a feedback event that moves the quiz
 * on, and can also pick and start a random minigame. The result handlers are on the bus only while
 * the component is enabled. They take the side in turn from the single-player match state, so that
 * state must exist before a result arrives.
 */
#include "match/services/MiniGamesController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "match/events/BusHandlers.h"
#include "match/events/QuestionEvents.h"
#include "match/services/MatchServices.h"
#include "match/state/SinglePlayerManager.h"

// Each subscription here needs its counterpart in OnDisable, or the bus would keep a handler of a
// disabled component.
void MiniGamesController::OnEnable() {
    SubscribeBus(this, &MiniGamesController::OnMiniGameFinished);
    SubscribeBus(this, &MiniGamesController::OnMiniGameNotPlayed);
}
void MiniGamesController::OnDisable() {
    UnsubscribeBus(this, &MiniGamesController::OnMiniGameFinished);
    UnsubscribeBus(this, &MiniGamesController::OnMiniGameNotPlayed);
}

// With Azul in turn, a victory gives Azul 200 and publishes false, so the turn stays; a loss gives
// Amarelo 200 and publishes true. The winner is worked out before publishing, since the feedback
// can lead to a turn change.
void MiniGamesController::OnMiniGameFinished(const MiniGameEvents::MiniGameFinished& e) {
    const TeamColor winner = e.Victory ? SinglePlayerManager::GetCurrentTeam() : SinglePlayerManager::GetNextTeam();
    SinglePlayerManager::GrantPlayerPoints(winner, GameMode::VornaOuQuelta, 200);
    PublishBus(QuestionEvents::QuestionFeedbacks(false, !e.Victory));
}

void MiniGamesController::OnMiniGameNotPlayed(const MiniGameEvents::MiniGameNotPlayed&) {
    engine::Log::Warning("[Match] the penalty game was not played; next question, no points moved");
    PublishBus(QuestionEvents::QuestionFeedbacks(false, true));
}

void MiniGamesController::OnLoadMiniGameRequest(const MiniGameEvents::LoadMiniGame& e) {
    if (e.LoadRandomMiniGame) LoadRandomMiniGame();
}

void MiniGamesController::LoadRandomMiniGame() {
    std::vector<std::pair<float, std::shared_ptr<const MiniGameAttribute>>> keyed;
    // Null and inactive entries are dropped here, so the pick below can be used without further
    // checks.
    for (auto& g : miniGames)
        if (g && g->IsActive) keyed.emplace_back(engine::Random::Value(), g);
    if (keyed.empty()) {
        engine::Log::Warning("[Match] no active minigame to load");
        return;
    }
    // The lowest random key wins: keys 0.7, 0.2 and 0.5 pick the second game. Only the keys are
    // compared, and equal keys keep the list order.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Stored first because both the announcement and the load read it.
    m_activeMiniGame = keyed.front().second;
    PublishBus(MiniGameEvents::MiniGameStarted(m_activeMiniGame));
    MatchServices::Current().LoadSceneWithFade(m_activeMiniGame->StartScene, 0.5f, "VornaOuQuelta");
}
