#pragma once
#include "engine/core/Engine.h"
#include "online/lobby/MatchMakingAvatar.h"

// Fills the lobby's two avatar slots: the primary one is this device's player, the secondary
// one the opponent (the bot, or the friend once the server gave the sides).
class LobbyUI : public engine::Component {
public:
    engine::Ref<MatchMakingAvatar> primarySlot, secondarySlot;

    void PlayerEnteredRoom() { UpdateAvatars(); }
    // Both colours known: the avatars are dressed by side and the slots show them.
    void UpdateAvatars();
    // The bot match: the player is blue, the bot yellow.
    void ShowBotMatch();
    // Before anyone is known: the player's own avatar in the primary slot.
    void ShowPlayer();
};
