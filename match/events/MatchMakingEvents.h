/*
 * Defines the match-making event that reports a loaded avatar together with an online flag.
 */
#pragma once
#include "foundation/eventbus/EventBus.h"

class MatchMakingEvents {
public:
    using EventBase = GameEventBus::Events::EventBase;

    class PlayerAvatarLoaded : public EventBase {
    public:
        explicit PlayerAvatarLoaded(bool isOnline) : IsOnline(isOnline) {}
        bool IsOnline;
    };
};
