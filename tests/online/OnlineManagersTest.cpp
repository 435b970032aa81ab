/*
 * Tests the managers as CreateOnlineManagers sets them up, with the hooks that link pause, match
 * context and roster to the connection. One test goes through a whole session against a loopback
 * peer: create, connect, enter a room, then quit through the pause hook.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/GameScenes.h"
#include "match/pause/PauseController.h"
#include "match/state/MatchContext.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"
#include "tests/online/WireTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackPeer.h"

using GameClient::ConnectionManager;
using Multiplayer::MultiplayerManager;

namespace {

class OnlineManagers : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // The hooks are static and outlive the test, so they are cleared before the engine and the
        // managers behind them go away.
        PauseController::brutalDisconnectRoom = nullptr;
        MultiplayerManager::openOpponentLeftScreen = nullptr;
        EngineTest::TearDown();
    }
    // Runs frames until the condition holds, limited by frame count and by ten seconds of real
    // time. The last check covers the final frame.
    template <class Pred>
    bool Pump(Pred p) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < 20000 && std::chrono::steady_clock::now() < deadline; ++i) {
            if (p()) return true;
            eng->Frame();
        }
        return p();
    }
};

TEST_F(OnlineManagers, TheHooksFollowTheConnectionAndTheQuitDropsTheRoom) {
    CreateOnlineManagers();
    CreateOnlineManagers();  // a second call makes no second manager
    Step();
    auto* manager = ConnectionManager::Instance();
    auto* roster = MultiplayerManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<ConnectionManager>().size(), 1u);
    ASSERT_TRUE(PauseController::brutalDisconnectRoom);
    EXPECT_FALSE(MatchContext::Current().IsOnline());
    EXPECT_TRUE(MultiplayerManager::openOpponentLeftScreen != nullptr);

    testsupport::LoopbackPeer peer;
    manager->Connect("127.0.0.1", peer.TcpPort(), peer.UdpPort(), "b1", "Ana", ::PlayerAvatar{});
    ASSERT_TRUE(Pump([&] { return peer.CountTag(914) == 1; })) << "accepted, and the roster's keep-alive left";
    EXPECT_TRUE(MatchContext::Current().IsOnline()) << "transitions and pause see the match online";

    GameServer::Shared::PlayerSpawnMessage room;
    // Only Bia is sent; the list reaches two because the local player is in it.
    room.PlayersToSpawn = {wiretest::SpawnOf(3, "b2", "Bia")};
    peer.SendGame(GameServer::Shared::NetworkingTags::OnEnterRoom, room);
    ASSERT_TRUE(Pump([&] { return roster->GetWebPlayers().size() == 2; })) << "the roster hears the room on its dispatcher";

    // No frames run after this call, so the connection and the list must change before it returns.
    PauseController::brutalDisconnectRoom();
    EXPECT_FALSE(MatchContext::Current().IsOnline());
    EXPECT_EQ(roster->GetWebPlayers().size(), 1u);
    EXPECT_FALSE(manager->IsSilentDisconnect());
}

}  // namespace
