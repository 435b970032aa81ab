#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "online/ConnectionManager.h"
#include "online/MessageDifuser.h"
#include "online/MultiplayerManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackPeer.h"

namespace onlinetest {

using GameClient::ConnectionManager;
using testsupport::LoopbackPeer;

// A connection manager on a manual clock against the loopback peer. Network frames run at
// zero time, so only the test moves the clock.
class OnlineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Multiplayer::MultiplayerManager::openOpponentLeftScreen = [this] { events.push_back("opponent-left"); };
        auto* go = engine::GameObject::Create("ConnectionManager");
        manager = go->AddComponent<ConnectionManager>();
        manager->OnConnected.Add([this](const GameServer::Shared::FirstConnectionResponseData& r, const std::string& m) {
            events.push_back("connected " + std::to_string(r.ConnectionID) + " " +
                             GameServer::Shared::FirstConnectionStatusName(r.Status) + " " + m);
        });
        manager->OnFailedConnected.Add([this] { events.push_back("failed"); });
        manager->OnDisconnect.Add([this](const std::string& reason) { events.push_back("disconnect " + reason); });
    }
    void TearDown() override {
        Multiplayer::MultiplayerManager::openOpponentLeftScreen = nullptr;
        EngineTest::TearDown();
    }

    // Frames at zero time until the condition holds; bounded in frames and in wall time.
    template <class Pred>
    bool Pump(Pred p, int maxFrames = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < deadline; ++i) {
            if (p()) return true;
            eng->Frame();
        }
        return p();
    }
    // A few frames for anything still in flight to land (the loopback delivers at once).
    void Settle() {
        for (int i = 0; i < 50; ++i) eng->Frame();
    }
    void ConnectTo(LoopbackPeer& peer, const std::string& ticket = "tkt") {
        ::PlayerAvatar avatar;
        avatar.hat = "chapeu";
        manager->Connect("127.0.0.1", peer.TcpPort(), peer.UdpPort(), "backend-1", "Ana", avatar, ticket);
    }
    bool ConnectAccepted(LoopbackPeer& peer) {
        const size_t before = events.size();
        ConnectTo(peer);
        return Pump([&] { return events.size() > before; }) &&
               events.back() == "connected " + std::to_string(peer.Script().clientId) + " Accepted Accepted";
    }
    int Count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }

    ConnectionManager* manager = nullptr;
    std::vector<std::string> events;
};

}  // namespace onlinetest
