/*
 * Gives each kind of game-server message a fixed 16-bit number. Senders pass a tag to
 * MessageDifuser; listeners return the ones they want from TagsToListen and branch on the tag in
 * OnMessage. The numbers are written out, so adding a tag does not move the others, while changing
 * one breaks the match with a peer that uses the old number.
 */
#pragma once
#include <cstdint>
#include <string>

namespace GameServer::Shared {

// Tag of every game-server message.
enum class NetworkingTags : uint16_t {
    FirstConnectionRequest = 0,
    FirstConnectionResponse = 1,
    UpdateConnectionRequest = 2,
    LobbyJoinRoomRequest = 100,
    LobbyLeaveRoomRequest = 101,
    LobbyJoinRoomDenied = 102,
    LobbyJoinRoomAccepted = 103,
    LobbyJoinCustomRoomAccepted = 104,
    LobbyRequestFriendToJoin = 105,
    LobbyJoinCustomRoomDenied = 106,
    LobbyRejectJoinCustomRoom = 107,
    OnEnterRoom = 120,
    OnLeaveRoom = 121,
    OnPlayerEnterRoom = 122,
    OnPlayerLeaveRoom = 123,
    OnNonexistentRoom = 126,
    // Lies outside the run of lobby tags from 100 to 107, so a range test would miss it.
    LobbyJoinRoomFriendRequest = 127,
    StartGame = 200,
    EndGame = 201,
    PlayersTeamsColor = 202,
    PlayerIsReady = 203,
    ReliableGameUpdateOne = 204,
    ReliableGameUpdateTwo = 205,
    ReliableGameUpdateThree = 206,
    ReliableGameUpdateFour = 207,
    ReliableGameUpdateFive = 208,
    ReliableGameUpdateSix = 209,
    ReliableGameUpdateSeven = 210,
    ReliableGameUpdateEight = 211,
    ReliablePlayerInputOne = 212,
    ReliablePlayerInputTwo = 213,
    ReliablePlayerInputThree = 214,
    ReliablePlayerInputFour = 215,
    ReliablePlayerInputFive = 216,
    ReliablePlayerInputSix = 217,
    StartPenaltyGame = 320,
    EndPenaltyGame = 321,
    ContinueGame = 322,
    RPC = 910,
    OnGetPlayersRequest = 912,
    OnGetPlayersResponse = 913,
    PingPlayer = 914,
    ToDisconnectClient = 999,
};

// The tag's name, or its number for a tag outside the table.
std::string TagName(NetworkingTags tag);
// The enum has a fixed uint16_t base, so the cast is defined for any number, named or not.
inline std::string TagName(uint16_t tag) { return TagName(static_cast<NetworkingTags>(tag)); }

}  // namespace GameServer::Shared
