#pragma once
#include <string>

#include "backend/PlayerAvatar.h"
#include <memory>

#include "engine/core/Engine.h"
#include "match/state/MatchContext.h"
#include "match/state/TeamColor.h"

// The bot's identity (name and equipment, kept in the match context from match to match) and
// the base of every bot.
class BotControllerBase : public engine::Component {
public:
    static constexpr const char* DEFAULT_BOT_NAME = "BOT";
    static constexpr const char* NAME_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

    static const std::string& GetBotName() { return MatchContext::Current().botName; }
    static void SetBotName(const std::string& name) { MatchContext::Current().botName = name; }
    static const PlayerAvatar& GetAvatarEquips() { return MatchContext::Current().botEquips; }
    static void SetAvatarEquips(const PlayerAvatar& avatar) { MatchContext::Current().botEquips = avatar; }
    // "Jogador #" and six characters drawn from A-Z and 0-9; becomes the bot's name.
    static std::string GetRandomAvatarName();
    // Back to "BOT" and the default avatar.
    static void ResetIdentity();
};

// A bot of one side with its behaviour.
template <class T>
class BotController : public BotControllerBase {
public:
    void InitializeBot(std::shared_ptr<T> behaviour, TeamColor color, const std::string& botName, const PlayerAvatar& equips) {
        _behaviour = std::move(behaviour);
        _color = color;
        SetBotName(botName);
        SetAvatarEquips(equips);
    }
    TeamColor Color() const { return _color; }
    const std::shared_ptr<T>& Behaviour() const { return _behaviour; }

protected:
    TeamColor _color = TeamColor::Amarelo;
    std::shared_ptr<T> _behaviour;
};
