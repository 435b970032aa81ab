#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/shared/NetworkingTags.h"
#include "online/shared/Payloads.h"
#include "platform/realtime/wire/Framing.h"

namespace realtime {
class NetService;
}

namespace testsupport {

// A scripted game server on 127.0.0.1 (free TCP and UDP ports), polled by the same engine
// frames as the client it serves: no thread, no sleep. It welcomes with a chosen id,
// answers the handshake as told, records what the client sends and sends anything back.
class LoopbackPeer {
public:
    enum class Answer { Accepted, Denied, Late, Never };
    struct Options {
        uint16_t clientId = 7;
        bool welcome = true;
        Answer answer = Answer::Accepted;
    };

    explicit LoopbackPeer(Options options);
    LoopbackPeer() : LoopbackPeer(Options{}) {}
    ~LoopbackPeer();

    uint16_t TcpPort() const;
    uint16_t UdpPort() const;
    Options& Script() { return options; }

    void SendWelcome(uint16_t id);
    void SendAnswer(GameServer::Shared::FirstConnectionStatus status);
    void SendGame(uint16_t tag, const std::vector<uint8_t>& payload = {});
    void SendGame(GameServer::Shared::NetworkingTags tag, const realtime::IWirePayload& payload);
    void SendControl(realtime::ControlCode code, const std::vector<uint8_t>& body = {});
    void SendRaw(const std::vector<uint8_t>& bytes);
    void SendDatagram(const std::vector<uint8_t>& bytes);
    // The same, from another local port than the server's.
    void SendDatagramFromElsewhere(const std::vector<uint8_t>& bytes);
    // Ends the connection (no BYE); ready for the next one.
    void Close();
    // Stops reading and answering; the connection stays open.
    void GoSilent();

    bool HasConnection() const;
    int Accepted() const;
    bool ClientEnded() const;  // the client closed its side
    const std::vector<realtime::Frame>& Received() const;
    const std::vector<realtime::Frame>& ReceivedDatagrams() const;
    // Game messages received with this tag.
    int CountTag(uint16_t tag) const;
    bool SawControl(realtime::ControlCode code) const;
    const std::optional<std::string>& Ticket() const;

    struct State;

private:
    Options options;
    std::shared_ptr<realtime::NetService> net;  // declared first: outlives the sockets
    std::shared_ptr<State> state;
};

}  // namespace testsupport
