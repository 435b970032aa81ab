#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "online/shared/SharedEnums.h"

namespace GameServer {

// One friend room: the inviter, the friend it waits for, the members with the sides the server
// gave them, the match phase and its points per mode.
struct Room {
    static constexpr size_t MAX_MEMBERS = 2;

    std::string name;
    std::string invitedBackendId;
    std::vector<uint16_t> members;  // inviter first
    std::vector<Shared::TeamColor> sides;  // per member, once both are in
    Shared::GameMode phase = Shared::GameMode::Pregame;
    std::set<uint16_t> ready;  // members that sent the ready signal in this phase
    // points[mode][side]: blue 0, yellow 1.
    std::array<std::array<int, 2>, 5> points{};

    bool Full() const { return members.size() >= MAX_MEMBERS; }
    bool Has(uint16_t id) const {
        for (auto m : members)
            if (m == id) return true;
        return false;
    }
    // The side the server gave a member; None before both are in.
    Shared::TeamColor SideOf(uint16_t id) const {
        for (size_t i = 0; i < members.size() && i < sides.size(); ++i)
            if (members[i] == id) return sides[i];
        return Shared::TeamColor::None;
    }
};

}  // namespace GameServer
