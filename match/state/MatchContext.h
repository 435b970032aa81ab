#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/PlayerAvatar.h"
#include "engine/core/Component.h"
#include "foundation/eventbus/EventBus.h"
#include "match/state/GameInfo.h"
#include "match/state/MatchInfo.h"
#include "match/state/TeamColor.h"

class IMatchServices;
namespace Norv::VornaOuQuelta::Questions {
class IQuestionSource;
}

// Everything a match shares: its state, the inactivity marks, the bus its parts talk on, the
// services they call out to, where questions come from, the round being played and whether the
// match is online. One per engine, made on first use; a new match (`SinglePlayerManager::
// Initialize`) replaces the match state and clears the marks, the rest stays. Scene builders
// hand it to what they build; the static accessors of the match state, the services and the
// bus read the current one.
class MatchContext {
public:
    // A static field over the online switch (the transitions and the pause ask it).
    struct OnlineSwitch {
        static std::function<bool()>& Slot() { return Current().isConnected; }
    };

    MatchContext();
    ~MatchContext();
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;

    // The context of the running engine (a fresh one for a new engine).
    static MatchContext& Current();
    static std::shared_ptr<MatchContext> Shared();

    std::shared_ptr<GameInfo<SinglePlayerMatchInfo>> singlePlayerInfo;
    std::shared_ptr<GameInfo<PlayerMatchInfo>> multiplayerInfo;
    // Inactivity mark of each side.
    std::map<TeamColor, bool> inactivity;
    // Where the question scenes take their questions; null is the configured question service.
    std::shared_ptr<Norv::VornaOuQuelta::Questions::IQuestionSource> questionSource;
    // The minigame round being played (the bubbles round), if any.
    engine::Ref<engine::Component> runningRound;
    // Whether the match is online; unset reads as offline.
    std::function<bool()> isConnected;
    // The answer time in seconds.
    double answerTime = 30;
    // The bot's identity, kept from match to match.
    std::string botName;
    PlayerAvatar botEquips;

    GameEventBus::EventBus& Bus() { return *bus; }
    IMatchServices& Services() { return *services; }
    // Null puts the default (logging) services back.
    void SetServices(std::shared_ptr<IMatchServices> s);
    bool IsOnline() const { return isConnected && isConnected(); }
    void ClearInactivity();

private:
    std::shared_ptr<GameEventBus::EventBus> bus;
    std::shared_ptr<IMatchServices> services;
};
