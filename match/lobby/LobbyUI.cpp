/*
 * Puts names, avatars and side colours into the two lobby slots for three situations: the player
 * alone, a bot match and an online match. Each path takes the avatars from AvatarManager and gives
 * up quietly if there is none. The online path can be called on any room event, since it returns
 * early until the connection, two players and their colours are there. It also records which
 * avatar plays yellow and which blue.
 */
#include "match/lobby/LobbyUI.h"

#include "backend/Controller.h"
#include "backend/avatar/AvatarManager.h"
#include "foundation/ui/Palette.h"
#include "match/avatars/MatchSides.h"
#include "match/bots/BotControllerBase.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {
// The slot's card takes its side's colour.
void Paint(MatchMakingAvatar* slot, TeamColor side) {
    // A slot without a card is left untouched, its teamColor included. Any side other than yellow
    // is painted blue, so callers should know the side first.
    if (!slot || !slot->characterHolder) return;
    slot->teamColor = side;
    if (auto* card = slot->characterHolder->GetComponent<engine::Image>())
        card->color = side == TeamColor::Amarelo ? Keldrun::Palette::AMARELO : Keldrun::Palette::AZUL;
}

std::string MyName() {
    auto* c = Controller::Instance();
    return c && c->currentPlayer ? c->currentPlayer->Name() : std::string();
}
}  // namespace

void LobbyUI::ShowPlayer() {
    auto* avatars = AvatarManager::Ensure();
    if (!avatars) return;
    // Has to precede the slot update below, which reads the primary avatar back from the manager.
    avatars->InitPrimaryAvatar(MyName());
    if (auto* slot = primarySlot.Get()) slot->InitializeAvatar(avatars->GetPrimaryAvatar(), MyName());
    if (auto* slot = secondarySlot.Get()) slot->InitializeAvatar(avatars->GetSecondaryAvatar(), "");
}

void LobbyUI::ShowBotMatch() {
    auto* avatars = AvatarManager::Ensure();
    if (!avatars) return;
    // Blue is the player on the primary avatar, yellow the bot on the secondary one.
    MatchSides::PrepareSinglePlayer();
    if (auto* slot = primarySlot.Get()) slot->InitializeAvatar(avatars->GetPrimaryAvatar(), MyName());
    if (auto* slot = secondarySlot.Get()) slot->InitializeAvatar(avatars->GetSecondaryAvatar(), BotControllerBase::GetBotName());
}

void LobbyUI::UpdateAvatars() {
    auto* connection = GameClient::ConnectionManager::Instance();
    auto* roster = Multiplayer::MultiplayerManager::Instance();
    if (!connection || !connection->IsConnected() || !roster || !connection->LocalWebPlayer()) return;
    // A local copy of the roster: mine and theirs point into it and are valid only while it lives,
    // so neither may be kept after this call.
    const auto players = roster->GetWebPlayers();
    if (players.size() < 2) return;
    for (const auto& p : players)
        if (p.PlayerColor() == TeamColor::None) return;
    const TeamColor myColor = connection->LocalWebPlayer()->PlayerColor();
    const GameClient::Scripts::WebPlayer* mine = nullptr;
    const GameClient::Scripts::WebPlayer* theirs = nullptr;
    for (const auto& p : players) {
        // The first match wins for each pointer. If the local player is yellow and the roster is
        // blue, yellow, then theirs becomes the first entry and mine the second.
        if (!mine && p.PlayerColor() == myColor) mine = &p;
        else if (!theirs && p.PlayerColor() != myColor) theirs = &p;
    }
    auto* avatars = AvatarManager::Ensure();
    if (!avatars) return;
    if (mine && theirs) {
        // This device's player is on the primary avatar whatever its side.
        const AvatarPlayer primary{avatars->GetPrimaryAvatar(), mine->PlayerName(), avatars->GetPrimaryAnimation()};
        const AvatarPlayer secondary{avatars->GetSecondaryAvatar(), theirs->PlayerName(), avatars->GetSecondaryAnimation()};
        const bool yellow = mine->PlayerColor() == TeamColor::Amarelo;
        // The primary avatar goes to the side this player got. As yellow, YellowPlayer receives
        // the primary record and BluePlayer the opponent's; as blue, the reverse.
        AvatarManager::YellowPlayer() = yellow ? primary : secondary;
        AvatarManager::BluePlayer() = yellow ? secondary : primary;
        avatars->PrimaryAvatar(mine->PlayerName());
        if (auto* slot = primarySlot.Get()) slot->InitializeAvatar(avatars->GetPrimaryAvatar(), mine->PlayerName());
        Paint(primarySlot.Get(), mine->PlayerColor());
        Paint(secondarySlot.Get(), theirs->PlayerColor());
    }
    if (theirs) {
        avatars->SecondaryAvatar(theirs->PlayerName(), theirs->PlayerAvatar());
        if (auto* slot = secondarySlot.Get()) slot->InitializeAvatar(avatars->GetSecondaryAvatar(), theirs->PlayerName());
    }
}
