/*
 * Draws a random bot name or restores the default identity, storing both in the match context.
 */
#include "match/bots/BotControllerBase.h"

#include <cstring>

#include "engine/core/Random.h"

std::string BotControllerBase::GetRandomAvatarName() {
    const int count = int(std::strlen(NAME_CHARACTERS));
    std::string name = "Jogador #";
    // The 36 characters give indexes 0 to 35.
    for (int i = 0; i < 6; ++i) name += NAME_CHARACTERS[engine::Random::Range(0, count)];
    SetBotName(name);
    return name;
}

void BotControllerBase::ResetIdentity() {
    SetBotName(DEFAULT_BOT_NAME);
    SetAvatarEquips(PlayerAvatar{});
}
