#pragma once
#include <string>

// The lobby's start record: a random match {false}, inviting a friend {true, friend's backend
// id}, or entering the friend's room from an invitation {true, "", room name}.
struct LobbyStruct {
    bool IsFriendRequest = false;
    std::string IdFriend;
    std::string RoomName;
};
