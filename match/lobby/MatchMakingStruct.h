#pragma once

// The lobby's request to the waiting screen.
struct MatchMakingStruct {
    bool isOffline = false;
    int PlayerCurrentInRoom = 1;
    int MaxPlayers = 2;
};
