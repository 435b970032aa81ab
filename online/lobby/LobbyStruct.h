#pragma once
#include <string>

// What the lobby is opened for (kept in the typed data store): a random match {false, "", ""};
// inviting a friend {true, friend's backend id, ""}; an accepted invitation {true, "", room}.
struct LobbyStruct {
    bool IsFriendRequest = false;
    std::string IdFriend;
    std::string RoomName;
};
