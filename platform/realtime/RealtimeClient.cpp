/*
 * Runs one client connection over a TCP and a UDP socket, with its state held in the client and
 * its sockets and buffers in a Session. Connecting opens TCP, and the server's WELCOME then makes
 * the client Connected, sends the ticket and opens UDP. Incoming bytes pass through the session's
 * Deframer to HandleFrame, and datagrams go to HandleDatagram; both raise MessageReceived.
 * Transport and protocol errors meet in Fail, while a chosen end goes through Disconnect, and both
 * drop the session in EndSession. A callback may end the connection, so handlers test Live() again
 * after calling out.
 */
#include "platform/realtime/RealtimeClient.h"

#include <array>

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>

#include "engine/core/Log.h"
#include "platform/realtime/NetService.h"

namespace realtime {

namespace {
// A peer that stops reading while we keep sending is dropped rather than buffered forever.
constexpr size_t MAX_PENDING_BYTES = 4 * 1024 * 1024;
// Largest datagram UDP can carry.
constexpr size_t MAX_DATAGRAM_BYTES = 65507;

// Rebuilds the wire bytes of a parsed frame for FrameTraffic. This works for control frames
// because parsing keeps their raw body next to the decoded fields.
std::vector<uint8_t> FrameBytes(const Frame& f) {
    if (f.kind == FrameKind::Game) return EncodeGameFrame(f.tag, f.body);
    return EncodeControlFrame(f.code, f.body);
}
}  // namespace

// Sockets and buffers of one connection attempt. Completion handlers hold it by shared
// pointer and do nothing once it is closed, so a late completion never reaches a client that
// disconnected or was destroyed.
struct RealtimeClient::Session : std::enable_shared_from_this<RealtimeClient::Session> {
    explicit Session(asio::io_context& io) : io(io), tcp(io), udp(io) {}

    asio::io_context& io;
    asio::ip::tcp::socket tcp;
    asio::ip::udp::socket udp;
    asio::ip::udp::endpoint udpServer;
    asio::ip::udp::endpoint udpSender;
    // A plain pointer that keeps nothing alive; Close() clears it, and handlers must test Live()
    // before using it.
    RealtimeClient* owner = nullptr;
    bool open = true;
    Deframer deframer;
    std::vector<uint8_t> readBuffer = std::vector<uint8_t>(64 * 1024);
    std::vector<uint8_t> udpBuffer = std::vector<uint8_t>(MAX_DATAGRAM_BYTES + 1);
    std::vector<uint8_t> pending;
    // True while a wait for writability is outstanding, so that further sends don't start a second
    // one.
    bool writeWaiting = false;

    bool Live() const { return open && owner; }

    void Close() {
        // Marked closed before the sockets are, so the handlers that closing cancels find Live()
        // false and do nothing.
        open = false;
        owner = nullptr;
        // Errors are ignored on purpose here: UDP may never have been opened, and TCP may not be
        // connected yet.
        asio::error_code ec;
        tcp.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
        tcp.close(ec);
        udp.close(ec);
    }

    // Fails the connection from a later handler (never from inside the caller's send).
    void FailLater(std::string why) {
        // Holding the session keeps it valid until the handler runs; if the client has
        // disconnected by then, Live() is false and no failure is reported.
        asio::post(io, [self = shared_from_this(), why = std::move(why)] {
            if (self->Live()) self->owner->Fail(why);
        });
    }

    void Read() {
        tcp.async_read_some(asio::buffer(readBuffer), [self = shared_from_this()](const asio::error_code& ec, size_t n) {
            if (!self->Live()) return;
            if (ec) {
                self->owner->Fail(ec == asio::error::eof ? "connection closed by the server" : ec.message());
                return;
            }
            std::vector<Frame> frames;
            // Feed can return false and still have added the frames that came before the fault.
            // Those are delivered first, and the fault is reported after them.
            const bool ok = self->deframer.Feed(std::span<const uint8_t>(self->readBuffer.data(), n), frames);
            for (auto& f : frames) {
                if (!self->Live()) return;  // a handler disconnected or destroyed the client
                self->owner->HandleFrame(f);
            }
            // The check in the loop runs before each frame, so the last frame's handler needs this
            // one; owner may be null by now.
            if (!self->Live()) return;
            if (!ok) {
                self->owner->Fail(std::string("protocol fault: ") + WireFaultName(self->deframer.Fault()));
                return;
            }
            // The next read starts only after the frames are handled, so at most one read uses
            // readBuffer at a time.
            self->Read();
        });
    }

    void ReadDatagrams() {
        udp.async_receive_from(asio::buffer(udpBuffer), udpSender,
                               [self = shared_from_this()](const asio::error_code& ec, size_t n) {
                                   if (!self->Live()) return;
                                   // Closing the socket cancels the receive with this error;
                                   // receiving must not start again then.
                                   if (ec == asio::error::operation_aborted) return;
                                   // Other errors and malformed datagrams are skipped and
                                   // receiving goes on. A bad datagram can't upset the ones after
                                   // it, unlike a fault in the TCP stream.
                                   if (!ec) {
                                       Frame f;
                                       const auto fault = ParseDatagram(std::span<const uint8_t>(self->udpBuffer.data(), n), f);
                                       // Only the server's address, our id and game messages.
                                       if (fault == WireFault::None && self->udpSender == self->udpServer)
                                           self->owner->HandleDatagram(f);
                                   }
                                   if (self->Live()) self->ReadDatagrams();
                               });
    }

    void Flush() {
        // Writes directly until the queue is empty or the socket is full. Only in the second case
        // is a handler needed, and it calls Flush again once there is room.
        while (!pending.empty()) {
            asio::error_code ec;
            const size_t n = tcp.write_some(asio::buffer(pending), ec);
            if (ec == asio::error::would_block || ec == asio::error::try_again) {
                if (writeWaiting) return;
                writeWaiting = true;
                tcp.async_wait(asio::ip::tcp::socket::wait_write, [self = shared_from_this()](const asio::error_code& wec) {
                    // Cleared first, or the Flush below could not start another wait when the
                    // socket fills up again.
                    self->writeWaiting = false;
                    if (!self->Live()) return;
                    if (wec) return self->owner->Fail(wec.message());
                    self->Flush();
                });
                return;
            }
            // Flush may be running inside the caller's SendMessage, so the failure is posted and
            // Disconnected isn't raised in the middle of that call.
            if (ec) return FailLater(ec.message());
            // A write may take only part of the queue: with 10 bytes pending and 4 written, the
            // last 6 move to the front and the loop tries again.
            pending.erase(pending.begin(), pending.begin() + long(n));
        }
    }
};

void RealtimeClient::ConnectInBackground(const std::string& ipAddress, uint16_t tcpPort, uint16_t udpPort,
                                         ConnectDone done) {
    // This refusal and the one for a bad address or port call done before returning, and leave the
    // state and any current session as they were.
    if (state != ConnectionState::Disconnected) {
        if (done) done("a connection is already up or being made");
        return;
    }
    asio::error_code ec;
    const auto address = asio::ip::make_address(ipAddress, ec);
    if (ec || tcpPort == 0 || udpPort == 0) {
        if (done) done(ec ? "not an IP address" : "port 0");
        return;
    }
    if (!net) net = NetService::ForCurrentEngine();
    // Each attempt gets a new session, so late handlers of an earlier one hold a closed object and
    // can't touch this attempt.
    session = std::make_shared<Session>(net->Io());
    session->owner = this;
    session->udpServer = asio::ip::udp::endpoint(address, udpPort);
    state = ConnectionState::Connecting;
    id = 0;
    udpReady = false;
    pendingDone = std::move(done);
    session->tcp.async_connect(asio::ip::tcp::endpoint(address, tcpPort),
                               [self = session](const asio::error_code& cec) {
                                   // An open TCP connection is not yet Connected: the state stays
                                   // Connecting, and done stays pending, until WELCOME arrives.
                                   if (!self->Live()) return;
                                   if (cec) return self->owner->Fail(cec.message());
                                   asio::error_code oec;
                                   self->tcp.set_option(asio::ip::tcp::no_delay(true), oec);
                                   // Flush relies on this: write_some must return would_block when
                                   // the socket is full instead of stalling the frame.
                                   self->tcp.non_blocking(true, oec);
                                   self->Read();
                               });
}

void RealtimeClient::HandleFrame(Frame& f) {
    // Must come before the body is moved into a message below, or the listeners would get an empty
    // payload.
    if (FrameTraffic.Count() > 0) FrameTraffic.Invoke(false, FrameBytes(f));
    if (f.kind == FrameKind::Game) {
        if (state != ConnectionState::Connected) return Fail("game message before WELCOME");
        const NetMessage message = NetMessage::Received(f.tag, std::move(f.body));
        MessageReceived.Invoke(message);
        return;
    }
    switch (f.code) {
        case ControlCode::Welcome: {
            if (state != ConnectionState::Connecting) return Fail("second WELCOME");
            // The id and state are set before anything is sent or called, since the HELLO datagram
            // carries the id and done may send messages at once.
            id = f.clientId;
            state = ConnectionState::Connected;
            auto ticketFrame = EncodeTicket(ticket);
            // A ticket too long for its 16-bit length can't be encoded; an empty one goes out in
            // its place. Encoding "" has a value, so the dereference holds.
            SendFrame(ticketFrame ? std::move(*ticketFrame) : *EncodeTicket(""));
            asio::error_code ec;
            session->udp.open(session->udpServer.protocol(), ec);
            if (!ec) session->udp.connect(session->udpServer, ec);
            if (!ec) {
                session->udp.non_blocking(true, ec);
                const auto hello = EncodeHelloDatagram(id);
                session->udp.send(asio::buffer(hello), 0, ec);
                session->ReadDatagrams();
            }
            // A UDP error doesn't end the connection: TCP is up, so done still reports success.
            if (ec) engine::Log::Warning("UDP unavailable: " + ec.message());
            // Taken out of the member before the call, so a callback that disconnects or connects
            // again doesn't meet its own old completion.
            auto done = std::move(pendingDone);
            pendingDone = nullptr;
            if (done) done(std::nullopt);
            return;
        }
        case ControlCode::UdpReady:
            if (state != ConnectionState::Connected) return Fail("UDP_READY before WELCOME");
            udpReady = true;
            return;
        case ControlCode::Bye:
            return Fail("the server closed the connection");
        // HELLO and TICKET parse correctly but travel only from client to server.
        default:
            return Fail("control message meant for the server");
    }
}

void RealtimeClient::HandleDatagram(Frame& f) {
    // Datagrams that don't fit are dropped without ending the connection; one may come late, for
    // instance with the id of an earlier connection.
    if (state != ConnectionState::Connected || f.clientId != id || f.kind != FrameKind::Game) return;
    const NetMessage message = NetMessage::Received(f.tag, std::move(f.body));
    MessageReceived.Invoke(message);
}

void RealtimeClient::Fail(const std::string& why) {
    // Saved because EndSession resets it, and it decides who is told: the pending completion for a
    // failed attempt, Disconnected for an established connection. The session is gone before
    // either is called, so both may connect again.
    const ConnectionState was = state;
    EndSession();
    if (was == ConnectionState::Connecting) {
        auto done = std::move(pendingDone);
        pendingDone = nullptr;
        if (done) done(why);
    } else if (was == ConnectionState::Connected) {
        engine::Log::Info("Real-time client disconnected: " + why);
        Disconnected.Invoke();
    }
}

void RealtimeClient::SendFrame(std::vector<uint8_t> bytes) {
    if (FrameTraffic.Count() > 0) FrameTraffic.Invoke(true, bytes);
    if (!session) return;
    // Tested before the bytes are queued: with 4,194,000 pending, a frame of 400 would exceed
    // 4,194,304, so it is dropped and the connection fails.
    if (session->pending.size() + bytes.size() > MAX_PENDING_BYTES) return session->FailLater("the server stopped reading");
    session->pending.insert(session->pending.end(), bytes.begin(), bytes.end());
    session->Flush();
}

bool RealtimeClient::SendMessage(const NetMessage& message, DeliveryMode mode) {
    if (state != ConnectionState::Connected || !session) {
        engine::Log::Warning("Real-time client: send of tag " + std::to_string(message.Tag()) + " while disconnected");
        return false;
    }
    if (!message.Sendable()) {
        engine::Log::Warning("Real-time client: payload of tag " + std::to_string(message.Tag()) + " refused");
        return false;
    }
    if (mode == DeliveryMode::Unreliable) {
        const auto datagram = EncodeGameDatagram(id, message.Tag(), message.Payload());
        asio::error_code ec;
        if (datagram.size() <= MAX_DATAGRAM_BYTES && session->udp.is_open()) session->udp.send(asio::buffer(datagram), 0, ec);
        else ec = asio::error::message_size;
        if (ec) {
            engine::Log::Warning("Real-time client: datagram of tag " + std::to_string(message.Tag()) + " not sent: " + ec.message());
            return false;
        }
        if (FrameTraffic.Count() > 0) FrameTraffic.Invoke(true, datagram);
        return true;
    }
    SendFrame(EncodeGameFrame(message.Tag(), message.Payload()));
    // True means the frame was handed to the queue, not that the server has received it.
    return true;
}

void RealtimeClient::Disconnect() {
    // Dropped without a call, which is how an attempt cut short stays silent.
    pendingDone = nullptr;
    if (!session) {
        state = ConnectionState::Disconnected;
        return;
    }
    if (state == ConnectionState::Connected) {
        // SendFrame needs only a session, so BYE still goes out, while SendMessage refuses from
        // here on.
        state = ConnectionState::Disconnecting;
        SendFrame(EncodeControlFrame(ControlCode::Bye));
    }
    // BYE gets only the one direct write attempt in Flush; whatever the socket didn't take is
    // discarded with the session.
    EndSession();
}

void RealtimeClient::EndSession() {
    if (session) {
        session->Close();
        session.reset();
    }
    state = ConnectionState::Disconnected;
    udpReady = false;
}

// The session holds a plain pointer to this component, so it must be closed before the component
// goes away.
void RealtimeClient::OnDestroy() { Disconnect(); }

}  // namespace realtime
