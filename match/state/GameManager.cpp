/*
 * Tracks inactivity, counts a match's result and ends a match by walk-over, for both match states.
 * The marks and the counted flag live in the match context, not in the component, so the static
 * methods work on whichever match is current. A walk-over records its outcome before it starts the
 * end transition.
 */
#include "match/state/GameManager.h"

#include "backend/Controller.h"
#include "engine/core/Preferences.h"
#include "match/services/MatchServices.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

// For one side, a first true sets the mark and a second runs the action. A third runs it again,
// because only false or ClearInativity removes the mark.
void GameManager::SetInativity(TeamColor team, bool value, const std::function<void()>& action) {
    if (!value) {
        Inativity[team] = false;
        return;
    }
    if (!Inativity[team]) {
        Inativity[team] = true;
        return;
    }
    if (action) action();
}

void GameManager::ClearInativity() { MatchContext::Current().ClearInactivity(); }

void GameManager::EndMatchByWalkOver(bool victory, std::function<void()> onGameEnded) {
    if (auto* c = Controller::Instance()) {
        c->SetVictory(victory);
        CountResult(!victory);
    } else {
        engine::Log::Error("[Match] no main controller for the match outcome");
    }
    // Reached without a controller too, so the match still ends when its outcome could not be
    // recorded.
    MatchServices::Current().EndGameTransition(std::move(onGameEnded));
}

void GameManager::CountResult(bool lost) {
    auto& context = MatchContext::Current();
    auto* c = Controller::Instance();
    // The flag is set only once there is a player to count for, so a call that comes too early
    // does not use up the match's single count.
    if (context.resultCounted || !c || !c->currentPlayer) return;
    context.resultCounted = true;
    c->AddPlays();
    if (lost) c->AddLoses();
}

void GameManager::VibrateForLocalTurn(TeamColor newSide, TeamColor localSide) {
    if (newSide != localSide) return;
    // A preference that was never saved reads as "True", so vibration is on by default; any other
    // text switches it off.
    if (engine::Preferences::GetString("vibration", "True") == "True") MatchServices::Current().Vibrate();
}
