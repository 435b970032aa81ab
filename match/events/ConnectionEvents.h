/*
 * Defines the events for connection trouble during a match, each carrying at most one value: an
 * outcome or a team colour.
 */
#pragma once
#include "foundation/eventbus/EventBus.h"
#include "match/state/TeamColor.h"

class ConnectionEvents {
public:
    using EventBase = GameEventBus::Events::EventBase;

    class TimeOutDisconnect : public EventBase {
    public:
        explicit TimeOutDisconnect(bool value) : Value(value) {}
        bool Value;  // victory of the local side
    };

    // Carries no data; its type alone is the message.
    class RecoverGameInfoRequest : public EventBase {};

    class Inativity : public EventBase {
    public:
        explicit Inativity(TeamColor inactiveColor) : InactiveColor(inactiveColor) {}
        TeamColor InactiveColor;
    };

    // Same payload as Inativity but a separate type, so handlers subscribe to each separately.
    class SingleInativity : public EventBase {
    public:
        explicit SingleInativity(TeamColor inactiveColor) : InactiveColor(inactiveColor) {}
        TeamColor InactiveColor;
    };
};
