#pragma once
#include <string>

#include "backend/PlayerAvatar.h"
#include <memory>

#include "engine/core/Engine.h"
#include "match/state/TeamColor.h"

// The bot's identity for the whole run (name and equipment) and the base of every bot.
class BotControllerBase : public engine::Component {
public:
    static constexpr const char* DEFAULT_BOT_NAME = "BOT";
    static constexpr const char* NAME_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

    static const std::string& GetBotName() { return _botName; }
    static void SetBotName(const std::string& name) { _botName = name; }
    static const PlayerAvatar& GetAvatarEquips() { return _avatarEquips; }
    static void SetAvatarEquips(const PlayerAvatar& avatar) { _avatarEquips = avatar; }
    // "Jogador #" and six characters drawn from A-Z and 0-9; becomes the bot's name.
    static std::string GetRandomAvatarName();
    // Back to "BOT" and the default avatar (a fresh run; tests).
    static void ResetIdentity();

private:
    static inline std::string _botName = DEFAULT_BOT_NAME;
    static inline PlayerAvatar _avatarEquips;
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
