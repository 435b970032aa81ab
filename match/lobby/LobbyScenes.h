#pragma once

// The scenes "Lobby" (lobby and waiting screen) and "Online_Disconnect" (opponent left).
namespace LobbyScenes {
void BuildLobbyScene();
void BuildOnlineDisconnectScene();
}  // namespace LobbyScenes
