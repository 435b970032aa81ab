#pragma once
#include <functional>
#include <string>

// Until the start-up chain and its login screen are in the game: a guest login to the backend
// by a custom id (the device's by default), then the player's "Score", "Plays" and "Loses"
// read back into the current player, so the end screens send on from the stored values.
// `done` runs once with whether the login worked.
void StartGuestSession(const std::string& customId, std::function<void(bool)> done = {});
