/*
 * Puts the game, the game server and a second player in one process, joined by loopback sockets
 * that share the io_context of the engine's NetService. Running engine frames therefore moves the
 * network as well. Advance moves game and server time together, while Settle runs frames without
 * adding to the server's clock, so messages can cross. A test connects first, adds the raw player
 * if it needs one, then opens the lobby and reads the recorded scene loads.
 */
#pragma once
#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "foundation/framework/DataController.h"
#include "foundation/notifications/NotificationManager.h"
#include "match/lobby/LobbyManager.h"
#include "match/lobby/LobbyStruct.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"
#include "online/lobby/RoomListener.h"
#include "platform/backend/GameTicket.h"
#include "platform/realtime/NetService.h"
#include "servers/game/AsioGameServer.h"
#include "tests/support/UiFixture.h"

namespace lobbytest {

using namespace GameServer::Shared;
using realtime::Frame;
using realtime::FrameKind;

// Signs the tickets in Join and Connect and is given to the server in SetUp; the two sides must
// use the same key.
inline const std::string KEY = "lobby-test-ticket-key-000";
// The server's unixNow returns this constant, so a ticket signed for 600 seconds more stays valid
// however far a test advances the game clock.
inline constexpr int64_t UNIX_NOW = 1'800'000'000;

// A second player as raw codec bytes over loopback, on the engine's io_context.
class RawPlayer {
public:
    // The connect blocks until the loopback handshake is done. Only then does the socket become
    // non-blocking, so that Pump gets an error instead of hanging when nothing has arrived.
    RawPlayer(asio::io_context& io, uint16_t port) : socket(io) {
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        socket.non_blocking(true);
    }
    void Write(const std::vector<uint8_t>& bytes) { asio::write(socket, asio::buffer(bytes)); }
    void Game(NetworkingTags tag, const realtime::IWirePayload& p) {
        realtime::PayloadWriter w;
        p.Serialize(w);
        Write(realtime::EncodeGameFrame(uint16_t(tag), w.Bytes()));
    }
    // The ticket must be the first frame on the connection, ahead of the request that carries the
    // id and name. Both use the same backendId.
    void Join(const std::string& backendId, const std::string& name) {
        Write(*realtime::EncodeTicket(platform::SignGameTicket(KEY, backendId, UNIX_NOW + 600)));
        Game(NetworkingTags::FirstConnectionRequest, FirstConnectionRequestData(backendId, name, {}));
    }
    // Reads whatever arrived.
    void Pump() {
        std::vector<uint8_t> buf(65536);
        // Ends on the first error, which is would-block once the socket is drained, or end of file
        // after the server has closed it.
        for (;;) {
            asio::error_code ec;
            size_t n = socket.read_some(asio::buffer(buf), ec);
            if (ec) return;
            deframer.Feed(std::span<const uint8_t>(buf.data(), n), frames);
        }
    }
    // Frames are kept for the whole test, so this returns the oldest one with the tag. The pointer
    // goes into the vector, which the next Pump may reallocate: use it before calling Find again.
    const Frame* Find(NetworkingTags tag) {
        Pump();
        for (auto& f : frames)
            if (f.kind == FrameKind::Game && f.tag == uint16_t(tag)) return &f;
        return nullptr;
    }
    // An empty string means that no invitation has arrived so far; Invite checks for it.
    std::string InvitedRoom() {
        const Frame* f = Find(NetworkingTags::LobbyRequestFriendToJoin);
        if (!f) return "";
        JoinRoomFriendRequest r;
        realtime::NetMessage::Received(f->tag, f->body).Read(r);
        return r.roomName;
    }
    void Close() {
        // The overload with an error code does not throw, so closing a socket that is already
        // closed is harmless.
        asio::error_code ec;
        socket.close(ec);
    }
    asio::ip::tcp::socket socket;
    realtime::Deframer deframer;
    std::vector<Frame> frames;
};

// The game on the manual clock, the game server in-process on the same io_context (its clock is
// the engine's), and a raw second player.
class LobbyTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::EventSystem::Ensure();
        RegisterGameScenes();
        CreatePersistentManagers();
        auto* boot = engine::GameObject::Create("Controller");
        // The tests load several scenes, and the controller has to outlive each of them.
        engine::DontDestroyOnLoad(boot);
        boot->AddComponent<Norv::Game::VornaOuQuelta::Controllers::Controller>()->currentPlayer->SetName("Ana");
        net = realtime::NetService::ForCurrentEngine();
        GameServer::ServerOptions o;
        o.ticketKey = KEY;
        o.unixNow = [] { return UNIX_NOW; };
        server = std::make_unique<GameServer::AsioGameServer>(
            net->Io(), o, [this] { return elapsed; },
            [this](const std::string& l) { serverLog.push_back(l); });
        std::string why;
        // Port 0 lets the system choose a free port; Connect and Raw then ask the server which one
        // it got. A failed start ends SetUp, and the test body is not run.
        ASSERT_TRUE(server->Start("127.0.0.1", 0, 0, &why)) << why;
        loadLink = engine::SceneManager::SceneLoaded().Add([this](engine::Scene* s, engine::LoadSceneMode) {
            loads.push_back({s->Name(), elapsed});
        });
    }
    // The load listener and the server's callbacks use members of this fixture, and the server's
    // sockets use the engine's io_context, so both go before the base class takes the engine down.
    void TearDown() override {
        loadLink.Disconnect();
        server.reset();
        UiTest::TearDown();
    }
    // Game time moves with the clock; the server's clock follows it.
    void Advance(double seconds) {
        // Splits the time into frames of at most FRAME. The server's clock is moved before the
        // step, so both sides see the same time within it. The 1e-9 keeps a rounding remainder
        // from adding one more tiny frame.
        double left = seconds;
        while (left > 1e-9) {
            const double dt = left < FRAME ? left : FRAME;
            elapsed += dt;
            Step(1, dt);
            left -= dt;
        }
    }
    void Settle(int frames = 20) {
        for (int i = 0; i < frames; ++i) eng->Frame();
    }
    // Listens before connecting so the answer cannot be missed, and gives up after 200 frames. The
    // listener writes to a local variable, so the link is cut before returning.
    bool Connect(const std::string& backendId = "ana") {
        auto* c = GameClient::ConnectionManager::Instance();
        bool accepted = false;
        auto link = c->OnConnected.Add([&](const FirstConnectionResponseData& r, const std::string&) {
            accepted = r.Status == FirstConnectionStatus::Accepted;
        });
        c->Connect("127.0.0.1", server->TcpPort(), server->UdpPort(), backendId, "Ana", {},
                   platform::SignGameTicket(KEY, backendId, UNIX_NOW + 600));
        for (int i = 0; i < 200 && !accepted; ++i) eng->Frame();
        link.Disconnect();
        return accepted;
    }
    std::unique_ptr<RawPlayer> Raw(const std::string& backendId, const std::string& name) {
        auto p = std::make_unique<RawPlayer>(realtime::NetService::ForCurrentEngine()->Io(), server->TcpPort());
        p->Join(backendId, name);
        Settle();
        return p;
    }
    void OpenLobby(LobbyStruct data) {
        // The data is stored before the scene is requested, so it is there when the lobby starts.
        Keldrun::DataController::Add(data);
        engine::SceneManager::LoadSceneAsync(LobbyManager::SCENE_NAME);
        // The load is asynchronous: up to ten frames are allowed for it, then one more so the new
        // scene has run before the test looks at it.
        for (int i = 0; i < 10 && !engine::SceneManager::IsLoaded(LobbyManager::SCENE_NAME); ++i) Advance(FRAME);
        Advance(FRAME);
    }
    int Loads(const std::string& scene) const {
        int n = 0;
        for (auto& [name, at] : loads) n += name == scene;
        return n;
    }
    // When the scene first loaded; a negative time when it never did.
    double LoadedAt(const std::string& scene) const {
        for (auto& [name, at] : loads)
            if (name == scene) return at;
        return -1;
    }
    bool Online() const { return GameClient::ConnectionManager::Instance()->IsConnected(); }
    LobbyManager* Lobby() const { return engine::FindObjectOfType<LobbyManager>(); }
    MatchMakingManager* Waiting() const { return engine::FindObjectOfType<MatchMakingManager>(); }

    std::shared_ptr<realtime::NetService> net;  // outlives every socket of the test
    std::unique_ptr<GameServer::AsioGameServer> server;
    std::vector<std::string> serverLog;
    std::vector<std::pair<std::string, double>> loads;
    engine::Connection loadLink;
    double elapsed = 0;
};

}  // namespace lobbytest
