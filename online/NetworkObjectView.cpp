/*
 * Lets clients call methods on scene objects by name. A NetworkComponentView registers with the
 * nearest INetworkObject2 on its own game object or a parent, and a later search collects the
 * handler tables of the registered components into rpcMethods. CallRPC sends a name and values
 * under the object's id; an arriving RPC message goes from OnMessage to ListenRPCs, which runs the
 * matching handlers. Until a search has run, a new component gets no calls.
 */
#include "online/NetworkObjectView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "online/shared/Payloads.h"

namespace GameClient {

using namespace GameServer::Shared;

INetworkObject2* NetworkComponentView::NetworkObjectView() const {
    return dynamic_cast<INetworkObject2*>(object.Get());
}

// The climb stops at the first hit, so with nested network objects the innermost one owns the
// component. With none found, object stays empty and OnDestroy has nothing to undo.
void NetworkComponentView::Awake() {
    for (engine::GameObject* g = gameObject(); g; g = g->Parent()) {
        if (auto* o = g->GetComponent<INetworkObject2>()) {
            object = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(o));
            o->NetworkComponents().push_back(engine::Ref<NetworkComponentView>(this));
            return;
        }
    }
}

void NetworkComponentView::OnDestroy() {
    auto* o = NetworkObjectView();
    if (!o) return;
    auto& list = o->NetworkComponents();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Raw() == this) {
            list.erase(list.begin() + long(i));
            return;
        }
    }
}

void NetworkObjectView::Awake() {
    if (!messageDifuser) messageDifuser = GetComponent<MessageDifuser>();
    if (auto* d = messageDifuser.Get()) d->AddListener(this);
}

void NetworkObjectView::OnDestroy() {
    if (auto* d = messageDifuser.Get()) d->RemoveListener(this);
}

std::vector<engine::Ref<NetworkComponentView>>& NetworkObjectView::NetworkComponents() {
    // Every read schedules one more search, so a component that joins is callable 1 s later.
    if (IsAlive()) StartCoroutine(SearchLater());
    return networkComponents;
}

engine::Routine NetworkObjectView::SearchLater() {
    co_await engine::WaitForSeconds(SEARCH_DELAY_SECONDS);
    SearchRPCMethods();
}

void NetworkObjectView::SearchRPCMethods() {
    rpcMethods.clear();
    const auto components = networkComponents;  // a component's table may touch the list
    for (const auto& c : components)
        if (auto* live = c.Get()) rpcMethods.emplace_back(c, live->RpcMethods());
}

bool NetworkObjectView::CallRPC(int target, const std::string& name, const std::vector<RpcValue>& parameters) {
    // The target travels as 16 bits: 65535 passes, while 65536 would wrap to 0 in the cast below
    // and name another target.
    if (target < 0 || target > 0xFFFF) return false;
    return MessageDifuser::SendMessage(NetworkingTags::RPC, RpcData(ID(), uint16_t(target), name, parameters));
}

void NetworkObjectView::ListenRPCs(const std::string& name, const std::vector<RpcValue>& parameters) {
    // By index over a table that a handler may rebuild.
    for (size_t i = 0; i < rpcMethods.size(); ++i) {
        auto* component = rpcMethods[i].first.Get();
        if (!component) continue;
        // A copy, since a handler may cause SearchRPCMethods to clear the table while its entries
        // are being walked.
        const auto methods = rpcMethods[i].second;
        for (const auto& m : methods) {
            // The walk goes on after a match, so handlers that share a name all run, within one
            // component and across several.
            if (m.name != name) continue;
            if (!m.invoke(parameters))
                engine::Log::Warning("NetworkObjectView: call of " + name + " with arguments it does not take dropped");
        }
    }
}

void NetworkObjectView::OnMessage(const realtime::NetMessage& message, NetworkingTags tag) {
    if (tag != NetworkingTags::RPC) return;
    RpcData data;
    if (!message.Read(data)) return;
    if (data.networkObjectID == ID()) ListenRPCs(data.methodName, data.rpcParameters);
}

}  // namespace GameClient
