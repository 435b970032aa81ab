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
    // What kind of match is being played, fixed when it starts (the end screens branch on it,
    // not on the connection at the end).
    enum class Kind { None, SinglePlayer, Online };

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
    // The match being played: its kind, an id of its own (the backend grants once per id),
    // whether it comes from a friend room, and whether its play and loss are counted.
    Kind matchKind = Kind::None;
    std::string matchId;
    bool friendMatch = false;
    bool resultCounted = false;
    // A new match of that kind: a fresh id, nothing counted yet.
    void BeginMatch(Kind kind, bool fromFriendRoom = false);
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
