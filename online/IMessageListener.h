#pragma once
#include <vector>

#include "online/shared/NetworkingTags.h"
#include "platform/realtime/wire/NetMessage.h"

namespace GameClient {

using GameServer::Shared::NetworkingTags;

// A component that wants game-server messages of some tags. It reads the payload it expects
// and never keeps the message.
class IMessageListener {
public:
    virtual ~IMessageListener() = default;
    // Fixed when the listener is made; registration follows this order.
    virtual const std::vector<NetworkingTags>& TagsToListen() const = 0;
    virtual void OnMessage(const realtime::NetMessage& message, NetworkingTags tag) = 0;
};

}  // namespace GameClient
