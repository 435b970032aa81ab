/*
 * Turns a message tag into readable text, as the room code does for its log lines. A known tag
 * gives its enumerator's name and any other value its number, so a log line shows something useful
 * for unexpected tags too.
 */
#include "online/shared/NetworkingTags.h"

namespace GameServer::Shared {

std::string TagName(NetworkingTags tag) {
    switch (tag) {
// The # operator makes the string from the enumerator itself, so name and text cannot drift apart.
// A tag added to the enum needs an entry here, or it is shown as a number.
#define TAG_NAME(n) \
    case NetworkingTags::n: return #n;
        TAG_NAME(FirstConnectionRequest) TAG_NAME(FirstConnectionResponse) TAG_NAME(UpdateConnectionRequest)
        TAG_NAME(LobbyJoinRoomRequest) TAG_NAME(LobbyLeaveRoomRequest) TAG_NAME(LobbyJoinRoomDenied)
        TAG_NAME(LobbyJoinRoomAccepted) TAG_NAME(LobbyJoinCustomRoomAccepted) TAG_NAME(LobbyRequestFriendToJoin)
        TAG_NAME(LobbyJoinCustomRoomDenied) TAG_NAME(LobbyRejectJoinCustomRoom) TAG_NAME(OnEnterRoom)
        TAG_NAME(OnLeaveRoom) TAG_NAME(OnPlayerEnterRoom) TAG_NAME(OnPlayerLeaveRoom) TAG_NAME(OnNonexistentRoom)
        TAG_NAME(LobbyJoinRoomFriendRequest) TAG_NAME(StartGame) TAG_NAME(EndGame) TAG_NAME(PlayersTeamsColor)
        TAG_NAME(PlayerIsReady) TAG_NAME(ReliableGameUpdateOne) TAG_NAME(ReliableGameUpdateTwo)
        TAG_NAME(ReliableGameUpdateThree) TAG_NAME(ReliableGameUpdateFour) TAG_NAME(ReliableGameUpdateFive)
        TAG_NAME(ReliableGameUpdateSix) TAG_NAME(ReliableGameUpdateSeven) TAG_NAME(ReliableGameUpdateEight)
        TAG_NAME(ReliablePlayerInputOne) TAG_NAME(ReliablePlayerInputTwo) TAG_NAME(ReliablePlayerInputThree)
        TAG_NAME(ReliablePlayerInputFour) TAG_NAME(ReliablePlayerInputFive) TAG_NAME(ReliablePlayerInputSix)
        TAG_NAME(StartPenaltyGame) TAG_NAME(EndPenaltyGame) TAG_NAME(ContinueGame) TAG_NAME(RPC)
        TAG_NAME(OnGetPlayersRequest) TAG_NAME(OnGetPlayersResponse) TAG_NAME(PingPlayer)
        TAG_NAME(ToDisconnectClient)
#undef TAG_NAME
    }
    // Reached when no case matched: a value of 500 gives "500".
    return std::to_string(static_cast<unsigned>(tag));
}

}  // namespace GameServer::Shared
