/*
 * Resolves the player's displayed name and win share. Name() works out the fall-back on each call,
 * whereas SetName() stores it, so a stored fall-back does not follow later preference changes.
 */
#include "backend/PlayerInfo.h"

#include <algorithm>
#include <cctype>

#include "backend/DeviceIdentifier.h"
#include "engine/core/Preferences.h"

std::string PlayerInfo::Name() const { return _name.empty() ? ReturnNameOldOurDevice() : _name; }

void PlayerInfo::SetName(const std::string& name) { _name = name.empty() ? ReturnNameOldOurDevice() : name; }

std::string PlayerInfo::ReturnNameOldOurDevice() {
    if (engine::Preferences::HasKey("DisplayName")) return engine::Preferences::GetString("DisplayName");
    std::string id = DeviceIdentifier::Get().substr(0, 6);
    for (char& c : id) c = char(std::toupper(static_cast<unsigned char>(c)));
    return "Jogador #" + id;
}

float PlayerInfo::GetWD() const {
    // Avoids dividing by zero. 3 losses in 10 plays give about 0.7.
    if (Plays == 0) return 0.f;
    // Losses above plays (a record from before plays were counted) read as no wins.
    return std::clamp(1.f - float(Loses) / float(Plays), 0.f, 1.f);
}
