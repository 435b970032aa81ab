/*
 * Writes names and points into the match labels in two ways: PlayerUIController is told what to
 * show, while SinglePlayerUI ties its records to the match's players and then reads their points
 * on each fixed step.
 */
#include "match/screens/PlayerUIController.h"

#include "match/screens/HeaderGameplayUI.h"
#include "match/state/SinglePlayerManager.h"

void PlayerUIController::Start() { ShowSideAvatars(avatars); }

void PlayerUIController::UpdatePlayerUI(TeamColor which, const std::string& name, int score) {
    auto& p = Of(which);
    if (auto* t = p.playerName.Get()) t->SetPlainText(name);
    if (auto* t = p.playerScore.Get()) t->SetPlainText(FormatScore(score));
}

void PlayerUIController::UpdateScore(TeamColor which, int score) {
    if (auto* t = Of(which).playerScore.Get()) t->SetPlainText(FormatScore(score));
}

void SinglePlayerUIInfo::UpdateInfo(GameMode mode) {
    if (!Info) return;
    if (auto* t = txtName.Get()) t->SetPlainText(Info->PlayerName);
    if (auto* t = txtScore.Get()) t->SetPlainText(std::to_string(GetPoints(mode)));
}

void SinglePlayerUI::Initialize() {
    if (!SinglePlayerManager::Info) return;
    auto& list = SinglePlayerManager::Info->Players;
    // Stops at the shorter list: with two records and one player, the second record gets no
    // player, and UpdateInfo returns early while its Info is null.
    for (size_t i = 0; i < players.size() && i < list.size(); ++i) players[i].SetPlayerInfo(list[i]);
}

void SinglePlayerUI::FixedUpdate() {
    if (!updateTexts || !SinglePlayerManager::Info) return;
    for (auto& p : players) p.UpdateInfo(SinglePlayerManager::Info->Mode);
}
