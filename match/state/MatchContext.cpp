/*
 * Creates the match context on first use, hands it out, and stamps it with a new identity when a
 * match begins. Every static accessor goes through one engine-scoped holder, so all callers see
 * the same context. Beginning a match touches only its kind, id, friend flag and counted flag; the
 * caller replaces the match state and clears the marks.
 */
#include "match/state/MatchContext.h"

#include <cstdint>
#include <random>

#include "backend/Controller.h"
#include "foundation/framework/EngineScoped.h"
#include "match/bots/BotControllerBase.h"
#include "match/services/MatchServices.h"

namespace {
struct Holder {
    std::shared_ptr<MatchContext> context = std::make_shared<MatchContext>();
};
Keldrun::EngineScoped<Holder>& Scope() {
    static Keldrun::EngineScoped<Holder> scope;
    return scope;
}
}  // namespace

// The bus is the one the main controller hands out, so both reach the same subscribers.
MatchContext::MatchContext()
    : botName(BotControllerBase::DEFAULT_BOT_NAME),
      bus(Norv::Game::VornaOuQuelta::Controllers::Controller::SharedBus()),
      services(std::make_shared<DefaultMatchServices>()) {
    ClearInactivity();
}

MatchContext::~MatchContext() = default;

MatchContext& MatchContext::Current() { return *Scope()->context; }
// Holding this pointer keeps the context alive; the reference from Current() does not.
std::shared_ptr<MatchContext> MatchContext::Shared() { return Scope()->context; }

void MatchContext::SetServices(std::shared_ptr<IMatchServices> s) {
    // Services() dereferences without a check, so the pointer must never become null.
    services = s ? std::move(s) : std::make_shared<DefaultMatchServices>();
}

void MatchContext::BeginMatch(Kind kind, bool fromFriendRoom) {
    // 128 random bits: ids must not repeat across runs, which a seeded game random would.
    std::random_device device;
    std::string id;
    static const char* HEX = "0123456789abcdef";
    for (int i = 0; i < 8; ++i) {
        // Each round appends the low 16 bits of a word, lowest digit first: 0x1234 becomes "4321".
        // Eight rounds give 32 hex digits.
        uint32_t word = device();
        for (int n = 0; n < 4; ++n) id += HEX[(word >> (n * 4)) & 0xF];
    }
    matchKind = kind;
    matchId = "match-" + id;
    friendMatch = fromFriendRoom;
    // Lets GameManager::CountResult count once more, for the new match.
    resultCounted = false;
}

void MatchContext::ClearInactivity() { inactivity = {{TeamColor::Amarelo, false}, {TeamColor::Azul, false}}; }
