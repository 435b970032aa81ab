/*
 * Ends a penalty game by publishing its outcome, then raising a result card whose close callback
 * unloads the game's scene. The online check picks which match state supplies the side on the
 * card.
 */
#include "minigames/penalty/PenaltyResult.h"

#include "engine/core/Engine.h"
#include "foundation/scenes/FadeManager.h"
#include "match/events/BusHandlers.h"
#include "match/events/MiniGameEvents.h"
#include "match/quiz/QuestionController.h"
#include "match/state/MultiplayerManager.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"

bool PenaltyResult::IsOnline() { return MatchContext::Current().IsOnline(); }

TeamColor PenaltyResult::SideToShow() {
    return IsOnline() ? MultiplayerManager::GetCurrentTeam() : SinglePlayerManager::GetCurrentTeam();
}

void PenaltyResult::UnloadOwnScene(Keldrun::SceneName scene) {
    std::string name = Keldrun::FadeManager::GetSceneNameByEnum(scene);
    // A scene with no name in the table gives an empty string, and nothing is unloaded.
    if (!name.empty()) engine::SceneManager::UnloadSceneAsync(name);
}

void PenaltyResult::Announce(bool victory, Keldrun::SceneName ownScene, TeamColor side) {
    // The points and the question count move first, so IsLastQuestion below sees this question.
    PublishBus(MiniGameEvents::MiniGameFinished(victory));
    const char* title = victory ? VICTORY_TITLE : DEFEAT_TITLE;
    const char* description = victory ? VICTORY_DESCRIPTION : DEFEAT_DESCRIPTION;
    auto onClose = [ownScene] { UnloadOwnScene(ownScene); };
    // Looked up after the publish; with no quiz controller present the plain result card is used,
    // as for a question that is not the last.
    auto* quiz = engine::FindObjectOfType<QuestionController>();
    if (quiz && quiz->IsLastQuestion()) TransitionManager::ResultAndRound(title, description, "", side, onClose);
    else TransitionManager::ResultTransition(title, description, "", side, onClose);
}
