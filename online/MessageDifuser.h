#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "online/IMessageListener.h"
#include "platform/realtime/wire/IWirePayload.h"

namespace GameClient {

// Hands each received message to the listeners of its tag, in registration order. Listeners
// are held weakly: one destroyed without unregistering is skipped.
class MessageDifuser : public engine::Component {
public:
    void AddListener(IMessageListener* toAdd);
    void RemoveListener(IMessageListener* toRemove);
    // Through the connection's client; false when nothing was sent.
    static bool SendMessage(NetworkingTags tag, realtime::DeliveryMode mode = realtime::DeliveryMode::Reliable);
    static bool SendMessage(NetworkingTags tag, const realtime::IWirePayload& payload,
                            realtime::DeliveryMode mode = realtime::DeliveryMode::Reliable);

    // One received message: the walk by index (entries added during it are reached, a
    // removal shifts the later ones down).
    void Dispatch(const realtime::NetMessage& message);

    bool HasTag(NetworkingTags tag) const { return networkListeners.count(tag) > 0; }
    size_t ListenerCount(NetworkingTags tag) const;

    void Start() override;
    void OnDestroy() override;

private:
    struct Entry {
        IMessageListener* listener = nullptr;
        std::shared_ptr<engine::LifeToken> life;  // empty for listeners that are not engine objects
        bool Alive() const { return listener && (!life || life->alive); }
    };
    std::map<NetworkingTags, std::vector<Entry>> networkListeners;
    engine::Connection receiveLink;
};

}  // namespace GameClient
