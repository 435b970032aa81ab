/*
 * Routes the client's received messages to listeners grouped by tag, and offers static senders
 * that go through the connection's client. Start subscribes Dispatch to the client, while the
 * listener table is independent of that link, so listeners can be added before or after it.
 * Listeners may change the table from inside their own handler, which shapes how Dispatch walks
 * it.
 */
#include "online/MessageDifuser.h"

#include <exception>

#include "engine/core/Log.h"
#include "online/ConnectionManager.h"

namespace GameClient {

using engine::Log;

// Duplicates are not filtered: a listener added twice gets each message twice, and one
// RemoveListener call takes away one entry per listed tag.
void MessageDifuser::AddListener(IMessageListener* toAdd) {
    if (!toAdd) return;
    Entry e;
    e.listener = toAdd;
    // An engine object brings a life token that shows when it has been destroyed. Any other
    // listener has none and counts as alive, so it must be removed before it is deleted.
    if (auto* obj = dynamic_cast<engine::Object*>(toAdd)) e.life = obj->Life();
    for (NetworkingTags tag : toAdd->TagsToListen()) networkListeners[tag].push_back(e);
}

// Finds entries through the listener's own tag list, so that list must still be the one it was
// added with.
void MessageDifuser::RemoveListener(IMessageListener* toRemove) {
    if (!toRemove) return;
    for (NetworkingTags tag : toRemove->TagsToListen()) {
        auto it = networkListeners.find(tag);
        if (it == networkListeners.end()) continue;
        auto& list = it->second;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].listener == toRemove) {
                list.erase(list.begin() + long(i));
                break;
            }
        }
        // HasTag tests only whether the key exists, so an emptied list must not stay in the map.
        if (list.empty()) networkListeners.erase(it);
    }
}

// Counts entries, including those of destroyed listeners that never unregistered.
size_t MessageDifuser::ListenerCount(NetworkingTags tag) const {
    auto it = networkListeners.find(tag);
    return it == networkListeners.end() ? 0 : it->second.size();
}

bool MessageDifuser::SendMessage(NetworkingTags tag, realtime::DeliveryMode mode) {
    auto* manager = ConnectionManager::Instance();
    auto* client = manager ? manager->Client() : nullptr;
    if (!client) {
        Log::Warning("MessageDifuser: no connection to send " + GameServer::Shared::TagName(tag));
        return false;
    }
    return client->SendMessage(realtime::NetMessage(static_cast<uint16_t>(tag)), mode);
}

bool MessageDifuser::SendMessage(NetworkingTags tag, const realtime::IWirePayload& payload, realtime::DeliveryMode mode) {
    auto* manager = ConnectionManager::Instance();
    auto* client = manager ? manager->Client() : nullptr;
    if (!client) {
        Log::Warning("MessageDifuser: no connection to send " + GameServer::Shared::TagName(tag));
        return false;
    }
    return client->SendMessage(realtime::NetMessage(static_cast<uint16_t>(tag), payload), mode);
}

void MessageDifuser::Dispatch(const realtime::NetMessage& message) {
    const auto tag = static_cast<NetworkingTags>(message.Tag());
    if (message.Malformed()) return;  // an earlier handler of the client already refused it
    // The list is looked up again at every step: a listener may add or remove entries, or
    // empty the tag, while the walk runs.
    for (size_t i = 0;; ++i) {
        auto it = networkListeners.find(tag);
        if (it == networkListeners.end() || i >= it->second.size()) return;
        // Taken by copy: the handler may grow or erase the list, which would leave a reference
        // dangling. An entry added by the first of three listeners lands at index 3 and is still
        // reached in this walk.
        const Entry e = it->second[i];
        if (!e.Alive()) continue;
        try {
            e.listener->OnMessage(message, tag);
        } catch (const std::exception& ex) {
            // A listener that throws ends the walk, so those after it do not get this message.
            Log::Error("MessageDifuser: listener of " + GameServer::Shared::TagName(tag) + " failed: " + ex.what());
            return;
        }
        // Checked after each listener, because a message may prove malformed only once someone
        // reads it; later listeners are then spared it.
        if (message.Malformed()) {
            Log::Warning("MessageDifuser: malformed message " + GameServer::Shared::TagName(tag) + " dropped");
            return;
        }
    }
}

// Needs the client that ConnectionManager adds in its Awake. If there is none yet, no later
// attempt is made and nothing is dispatched from the connection.
void MessageDifuser::Start() {
    Log::Info("MessageDifuser: registering with the connection");
    auto* manager = ConnectionManager::Instance();
    auto* client = manager ? manager->Client() : nullptr;
    if (!client) {
        Log::Warning("MessageDifuser: no connection to register with");
        return;
    }
    receiveLink = client->MessageReceived.Add(
        engine::Delegate<void(const realtime::NetMessage&)>::Bind(this, &MessageDifuser::Dispatch));
}

void MessageDifuser::OnDestroy() {
    Log::Info("MessageDifuser: deregistering from the connection");
    receiveLink.Disconnect();
    for (auto& [tag, list] : networkListeners) list.clear();
    networkListeners.clear();
}

}  // namespace GameClient
