/*
 * Dresses the two avatars through MatchAvatars and keeps the small state the menus share about
 * them. The player's side is dressed anew on each update, the opponent's on the first one only.
 */
#include "menus/MenuAvatars.h"

#include "backend/Controller.h"
#include "backend/PlayerBehaviour.h"
#include "backend/avatar/AvatarManager.h"
#include "engine/core/Engine.h"
#include "foundation/framework/EngineScoped.h"
#include "match/avatars/MatchAvatars.h"

namespace {
struct State {
    bool namesShown = false;
    bool opponentDressed = false;
};
State& S() {
    static Keldrun::EngineScoped<State> state;
    return state.Get();
}
std::string PlayerName() {
    using Norv::Game::VornaOuQuelta::Controllers::Controller;
    // With no controller or no current player, the default name below is shown instead.
    if (auto* c = Controller::Instance(); c && c->currentPlayer) return c->currentPlayer->Name();
    return "Você";
}
}  // namespace

void MenuAvatars::UpdatePrimaryAvatar() {
    // The views are built here when first needed: their parts wake once they are set up.
    engine::ConstructionScope scope;
    auto* avatars = MatchAvatars::Get();
    avatars->SetSide(TeamColor::Azul, PlayerName(), PlayerBehaviour::GetPlayerEquips());
    // The opponent gets a default avatar once; later updates leave that side as it is.
    if (!S().opponentDressed) {
        S().opponentDressed = true;
        avatars->SetSide(TeamColor::Amarelo, OPPONENT_NAME, PlayerAvatar{});
    }
}

void MenuAvatars::EquipGenre(const std::string& silhouette) {
    // The silhouette is changed on a local copy, so this method does not write it to the player's
    // record.
    auto equips = PlayerBehaviour::GetPlayerEquips();
    equips.silhouette = silhouette;
    // This call may be the first to need the views, so it opens a construction scope as
    // UpdatePrimaryAvatar does.
    engine::ConstructionScope scope;
    MatchAvatars::Get()->SetSide(TeamColor::Azul, PlayerName(), equips);
}

std::string MenuAvatars::PrimaryName() { return PlayerName(); }

void MenuAvatars::ShowNames(bool show) { S().namesShown = show; }
bool MenuAvatars::NamesShown() { return S().namesShown; }

void MenuAvatars::PlayIdle() {
    for (auto side : {TeamColor::Azul, TeamColor::Amarelo})
        if (auto* a = MatchAvatars::Animation(side)) a->PlayAnimation(0, true);
}
