/*
 * Plays the server's end of the realtime link inside the test process, on TCP and UDP sockets of
 * the loopback interface. It shares the I/O context of the current engine's `NetService`, so its
 * handlers progress only when that context is run. Three chains of asynchronous calls (accept,
 * read, receive datagram) renew themselves and record what arrives, while the public methods write
 * to the client or read those records. The state has no lock, so handlers and test calls must not
 * run at the same time.
 */
#include "tests/support/LoopbackPeer.h"

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/write.hpp>

#include "platform/realtime/NetService.h"

namespace testsupport {

using namespace realtime;
using namespace GameServer::Shared;

// Each pending handler holds a shared pointer to this state, so it can outlive the `LoopbackPeer`.
// `options` points into the peer itself, which is why handlers check `open` before they touch it.
struct LoopbackPeer::State : std::enable_shared_from_this<LoopbackPeer::State> {
    explicit State(asio::io_context& io, Options* o) : options(o), acceptor(io), socket(io), udp(io) {}

    Options* options;
    asio::ip::tcp::acceptor acceptor;
    asio::ip::tcp::socket socket;
    asio::ip::udp::socket udp;
    // `udpFrom` is overwritten by each receive, while `udpClient` changes only for a datagram that
    // parses. Replies therefore go to the last well-formed sender.
    asio::ip::udp::endpoint udpFrom, udpClient;
    bool open = true;
    bool connected = false;
    bool silent = false;
    bool clientEnded = false;
    int accepted = 0;
    // Numbers the connections. A read started on an earlier one carries the old number and is
    // ignored when it completes.
    int generation = 0;
    Deframer deframer;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(64 * 1024);
    // Larger than the biggest possible UDP datagram, so nothing is cut off on receipt.
    std::vector<uint8_t> udpBuffer = std::vector<uint8_t>(70000);
    std::vector<Frame> received, datagrams;
    std::optional<std::string> ticket;

    void Accept() {
        acceptor.async_accept([self = shared_from_this()](const asio::error_code& ec, asio::ip::tcp::socket s) {
            if (!self->open || ec) return;
            asio::error_code cec;
            // Closing the former socket makes its pending read complete with an error. The new
            // generation number below keeps that late error from ending the connection that takes
            // its place.
            self->socket.close(cec);
            ++self->generation;
            self->socket = std::move(s);
            self->connected = true;
            self->clientEnded = false;
            self->silent = false;
            // A fresh deframer, so that half a frame left by the former connection cannot be
            // joined to the first bytes of the new one.
            self->deframer = Deframer{};
            ++self->accepted;
            asio::error_code oec;
            // Small frames go out at once and are not held back to be merged with later ones.
            self->socket.set_option(asio::ip::tcp::no_delay(true), oec);
            if (self->options->welcome) self->Write(EncodeWelcome(self->options->clientId));
            self->Read();
            self->Accept();  // a reconnect replaces this connection
        });
    }

    void Read() {
        socket.async_read_some(asio::buffer(buffer), [self = shared_from_this(), gen = generation](const asio::error_code& ec, size_t n) {
            // Returning here also ends the read chain. Once silent, the peer drops what this read
            // brought and asks for no more, yet the socket stays open.
            if (!self->open || !self->connected || self->silent || gen != self->generation) return;
            // The client closing its end arrives here as an error. After the peer's own `Close`,
            // `connected` is already false and the check above returns first, so `clientEnded`
            // stays false.
            if (ec) {
                self->clientEnded = true;
                self->EndConnection();
                return;
            }
            std::vector<Frame> frames;
            self->deframer.Feed(std::span<const uint8_t>(self->buffer.data(), n), frames);
            for (auto& f : frames) self->Handle(f);
            // The next read starts only after the whole batch is handled, because it fills the
            // same buffer.
            if (self->connected) self->Read();
        });
    }

    void ReadDatagrams() {
        udp.async_receive_from(asio::buffer(udpBuffer), udpFrom, [self = shared_from_this()](const asio::error_code& ec, size_t n) {
            if (!self->open) return;
            // An error or a malformed datagram is skipped without stopping the chain; only
            // clearing `open` ends it.
            if (!ec) {
                Frame f;
                if (ParseDatagram(std::span<const uint8_t>(self->udpBuffer.data(), n), f) == WireFault::None) {
                    self->udpClient = self->udpFrom;
                    self->datagrams.push_back(f);
                }
            }
            self->ReadDatagrams();
        });
    }

    void Handle(Frame& f) {
        received.push_back(f);
        if (f.kind == FrameKind::Control && f.code == ControlCode::Ticket) ticket = f.ticket;
        // The frame has been recorded by now, whether or not an answer follows. With an `answer`
        // option that is neither accepted nor denied, the request stays open until the test calls
        // `SendAnswer`.
        if (f.kind == FrameKind::Game && f.tag == uint16_t(NetworkingTags::FirstConnectionRequest)) {
            if (options->answer == Answer::Accepted) Answer(FirstConnectionStatus::Accepted);
            if (options->answer == Answer::Denied) Answer(FirstConnectionStatus::Denied);
        }
    }

    void Answer(FirstConnectionStatus s) {
        PayloadWriter w;
        FirstConnectionResponseData(options->clientId, s).Serialize(w);
        Write(EncodeGameFrame(uint16_t(NetworkingTags::FirstConnectionResponse), w.Bytes()));
    }

    // Writes block until the bytes are handed over, so frames leave in the order of the calls.
    // Without a connection the bytes are dropped, and a write error is swallowed.
    void Write(const std::vector<uint8_t>& bytes) {
        if (!connected) return;
        asio::error_code ec;
        asio::write(socket, asio::buffer(bytes), ec);
    }

    void EndConnection() {
        // Cleared before the aborted read can complete, so that its handler does not take this
        // close for the client's.
        connected = false;
        asio::error_code ec;
        socket.close(ec);
    }
};

LoopbackPeer::LoopbackPeer(Options o) : options(o) {
    net = NetService::ForCurrentEngine();
    // The state must already be owned by a shared pointer when `Accept` and `ReadDatagrams` run,
    // since both call `shared_from_this`.
    state = std::make_shared<State>(net->Io(), &options);
    const auto loopback = asio::ip::make_address("127.0.0.1");
    state->acceptor.open(asio::ip::tcp::v4());
    // Port 0 lets the system pick a free port, so several peers can coexist; `TcpPort` and
    // `UdpPort` tell which ones were given.
    state->acceptor.bind({loopback, 0});
    state->acceptor.listen();
    state->udp.open(asio::ip::udp::v4());
    state->udp.bind({loopback, 0});
    state->Accept();
    state->ReadDatagrams();
}

LoopbackPeer::~LoopbackPeer() {
    // Must come first: the closes below leave aborted handlers that run later, when `options` no
    // longer exists.
    state->open = false;
    asio::error_code ec;
    state->acceptor.close(ec);
    state->socket.close(ec);
    state->udp.close(ec);
}

uint16_t LoopbackPeer::TcpPort() const { return state->acceptor.local_endpoint().port(); }
uint16_t LoopbackPeer::UdpPort() const { return state->udp.local_endpoint().port(); }
void LoopbackPeer::SendWelcome(uint16_t id) { state->Write(EncodeWelcome(id)); }
void LoopbackPeer::SendAnswer(FirstConnectionStatus s) { state->Answer(s); }
void LoopbackPeer::SendGame(uint16_t tag, const std::vector<uint8_t>& payload) { state->Write(EncodeGameFrame(tag, payload)); }
void LoopbackPeer::SendGame(NetworkingTags tag, const IWirePayload& payload) {
    PayloadWriter w;
    payload.Serialize(w);
    SendGame(uint16_t(tag), w.Bytes());
}
void LoopbackPeer::SendControl(ControlCode code, const std::vector<uint8_t>& body) { state->Write(EncodeControlFrame(code, body)); }
void LoopbackPeer::SendRaw(const std::vector<uint8_t>& bytes) { state->Write(bytes); }
// The client must have sent a valid datagram before, as its address is learnt from that; a failed
// send goes unreported.
void LoopbackPeer::SendDatagram(const std::vector<uint8_t>& bytes) {
    asio::error_code ec;
    state->udp.send_to(asio::buffer(bytes), state->udpClient, 0, ec);
}
// A second socket has its own port, so the client receives the bytes from a sender other than
// `UdpPort`.
void LoopbackPeer::SendDatagramFromElsewhere(const std::vector<uint8_t>& bytes) {
    asio::ip::udp::socket other(net->Io(), {asio::ip::make_address("127.0.0.1"), 0});
    asio::error_code ec;
    other.send_to(asio::buffer(bytes), state->udpClient, 0, ec);
}
// Only the connection ends; the listener stays, so the client can connect again.
void LoopbackPeer::Close() { state->EndConnection(); }
// Stops reading but not writing, and lasts until the next connection is accepted.
void LoopbackPeer::GoSilent() { state->silent = true; }
bool LoopbackPeer::HasConnection() const { return state->connected; }
int LoopbackPeer::Accepted() const { return state->accepted; }
bool LoopbackPeer::ClientEnded() const { return state->clientEnded; }
const std::vector<Frame>& LoopbackPeer::Received() const { return state->received; }
const std::vector<Frame>& LoopbackPeer::ReceivedDatagrams() const { return state->datagrams; }
const std::optional<std::string>& LoopbackPeer::Ticket() const { return state->ticket; }

// Received frames are kept across reconnects, so the count covers all connections since the peer
// was made.
int LoopbackPeer::CountTag(uint16_t tag) const {
    int n = 0;
    for (const auto& f : state->received)
        if (f.kind == FrameKind::Game && f.tag == tag) ++n;
    return n;
}

bool LoopbackPeer::SawControl(ControlCode code) const {
    for (const auto& f : state->received)
        if (f.kind == FrameKind::Control && f.code == code) return true;
    return false;
}

}  // namespace testsupport
