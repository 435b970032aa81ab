// The game-server wire as a hostile peer sends it. The first byte picks the reader: 0 the TCP
// deframer (the stream cut where the second byte says), 1 the datagram parser, 2 and up one
// record each (see WireRecords.h). Also the extensions' readers over the same bytes.
#include "fuzz/WireRecords.h"
#include "online/shared/SerializationExtensions.h"
#include "platform/realtime/wire/Framing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    const auto& records = fuzz::WireRecords();
    switch (data[0]) {
        case 0: {
            realtime::Deframer d;
            std::vector<realtime::Frame> frames;
            const size_t cut = rest.empty() ? 0 : rest[0] % (rest.size() + 1);
            if (d.Feed(rest.first(cut), frames)) d.Feed(rest.subspan(cut), frames);
            break;
        }
        case 1: {
            realtime::Frame f;
            realtime::ParseDatagram(rest, f);
            break;
        }
        default:
            records[(data[0] - 2u) % records.size()](rest);
            break;
    }
    namespace ext = GameServer::Shared::SerializationExtensions;
    realtime::PayloadReader r(rest);
    ext::ReadQuaternion(r);
    ext::ReadQuaternionCompressed(r);
    ext::ReadAngle(r);
    ext::ReadBytesAsBools(r, rest.empty() ? 0 : rest[0] * 300);
    return 0;
}
