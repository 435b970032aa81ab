#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "platform/realtime/wire/Framing.h"
#include "platform/realtime/wire/NetMessage.h"

namespace realtime {

class NetService;

enum class ConnectionState { Disconnected = 0, Connecting = 1, Connected = 2, Disconnecting = 3 };

// Client for a real-time game server: TCP (no-delay) for reliable messages, UDP for
// unreliable ones. Connected once the server's WELCOME gives the client id; the ticket goes
// out right after it. Every callback comes on the main thread through the engine's frame.
class RealtimeClient : public engine::Component {
public:
    // Completion of ConnectInBackground: no text on success, else why it failed.
    using ConnectDone = std::function<void(const std::optional<std::string>& error)>;

    ConnectionState State() const { return state; }
    uint16_t ID() const { return id; }
    bool UdpReady() const { return udpReady; }

    // The manager switches it off; this client never connects on its own anyway.
    bool connectOnCreate = true;
    // Sent in the TICKET control right after WELCOME (empty when the backend gave none).
    void SetTicket(std::string t) { ticket = std::move(t); }

    // Starts a connection to an IP literal. A call while not Disconnected fails at once.
    // The completion is not called when the attempt is cut short by Disconnect or Close.
    void ConnectInBackground(const std::string& ipAddress, uint16_t tcpPort, uint16_t udpPort, ConnectDone done);

    // Reliable goes by TCP, Unreliable by UDP. False (with a log line) when not Connected or
    // the message's payload was refused; nothing leaves then.
    bool SendMessage(const NetMessage& message, DeliveryMode mode);

    // Ends the connection at once (a BYE first when connected). Raises no Disconnected: that
    // event is only for ends the peer or the transport caused.
    void Disconnect();
    void Close() { Disconnect(); }

    // A message from the server; handlers read it and must not keep the reference.
    engine::Event<const NetMessage&> MessageReceived;
    // The peer or the transport ended the connection.
    engine::Event<> Disconnected;
    // Every frame in or out as bytes (outgoing true), for tools that print the traffic.
    engine::Event<bool, const std::vector<uint8_t>&> FrameTraffic;

    void OnDestroy() override;

    struct Session;

private:
    friend struct Session;
    void HandleFrame(Frame& f);
    void HandleDatagram(Frame& f);
    void Fail(const std::string& why);
    void SendFrame(std::vector<uint8_t> bytes);
    void EndSession();

    std::shared_ptr<NetService> net;  // outlives the session's sockets
    std::shared_ptr<Session> session;
    ConnectionState state = ConnectionState::Disconnected;
    uint16_t id = 0;
    bool udpReady = false;
    std::string ticket;
    ConnectDone pendingDone;
};

}  // namespace realtime
