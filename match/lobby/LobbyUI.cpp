#include "match/lobby/LobbyUI.h"

#include "backend/Controller.h"
#include "backend/PlayerBehaviour.h"
#include "backend/avatar/AvatarManager.h"
#include "match/avatars/MatchAvatars.h"
#include "match/bots/BotControllerBase.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {
std::string MyName() {
    auto* c = Controller::Instance();
    return c && c->currentPlayer ? c->currentPlayer->Name() : std::string();
}
}  // namespace

void LobbyUI::ShowPlayer() {
    auto* avatars = MatchAvatars::Get();
    if (!avatars) return;
    avatars->SetSide(TeamColor::Azul, MyName(), PlayerBehaviour::GetPlayerEquips());
    if (auto* slot = primarySlot.Get()) slot->InitializeAvatar(MatchAvatars::Render(TeamColor::Azul), MyName());
}

void LobbyUI::ShowBotMatch() {
    auto* avatars = MatchAvatars::Get();
    if (!avatars) return;
    avatars->SetSide(TeamColor::Azul, MyName(), PlayerBehaviour::GetPlayerEquips());
    avatars->SetSide(TeamColor::Amarelo, BotControllerBase::GetBotName(), BotControllerBase::GetAvatarEquips());
    if (auto* slot = primarySlot.Get()) slot->InitializeAvatar(MatchAvatars::Render(TeamColor::Azul), MyName());
    if (auto* slot = secondarySlot.Get())
        slot->InitializeAvatar(MatchAvatars::Render(TeamColor::Amarelo), BotControllerBase::GetBotName());
}

void LobbyUI::UpdateAvatars() {
    auto* connection = GameClient::ConnectionManager::Instance();
    auto* roster = Multiplayer::MultiplayerManager::Instance();
    if (!connection || !connection->IsConnected() || !roster || !connection->LocalWebPlayer()) return;
    const auto players = roster->GetWebPlayers();
    if (players.size() < 2) return;
    for (const auto& p : players)
        if (p.PlayerColor() == TeamColor::None) return;
    const TeamColor myColor = connection->LocalWebPlayer()->PlayerColor();
    const GameClient::Scripts::WebPlayer* mine = nullptr;
    const GameClient::Scripts::WebPlayer* theirs = nullptr;
    for (const auto& p : players) {
        if (!mine && p.PlayerColor() == myColor) mine = &p;
        else if (!theirs && p.PlayerColor() != myColor) theirs = &p;
    }
    auto* avatars = MatchAvatars::Get();
    if (!avatars) return;
    if (mine) {
        avatars->SetSide(mine->PlayerColor(), mine->PlayerName(), mine->PlayerAvatar());
        if (auto* slot = primarySlot.Get()) slot->InitializeAvatar(MatchAvatars::Render(mine->PlayerColor()), mine->PlayerName());
    }
    if (theirs) {
        avatars->SetSide(theirs->PlayerColor(), theirs->PlayerName(), theirs->PlayerAvatar());
        if (auto* slot = secondarySlot.Get())
            slot->InitializeAvatar(MatchAvatars::Render(theirs->PlayerColor()), theirs->PlayerName());
    }
}
