#pragma once
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "online/IMessageListener.h"
#include "online/MessageDifuser.h"
#include "online/shared/ObjectToByteConverter.h"

namespace GameClient {

using GameServer::Shared::RpcValue;

// Marks a remote-callable method: components list theirs as a table of named handlers.
struct RPCAttribbute {};

// One remote-callable method: its name, the parameter types it declares and the call. A call
// whose arguments do not match those types fails on its own.
struct RpcMethod {
    std::string name;
    std::function<bool(const std::vector<RpcValue>&)> invoke;

    template <class... Args, class F>
    static RpcMethod Of(RPCAttribbute, std::string name, F fn) {
        RpcMethod m;
        m.name = std::move(name);
        m.invoke = [fn = std::move(fn)](const std::vector<RpcValue>& args) {
            if (args.size() != sizeof...(Args)) return false;
            return Call<Args...>(fn, args, std::index_sequence_for<Args...>{});
        };
        return m;
    }

private:
    template <class... Args, class F, size_t... I>
    static bool Call(const F& fn, const std::vector<RpcValue>& args, std::index_sequence<I...>) {
        if (!(std::holds_alternative<Args>(args[I]) && ...)) return false;
        fn(std::get<Args>(args[I])...);
        return true;
    }
};

class NetworkComponentView;

class INetworkObject2 {
public:
    virtual ~INetworkObject2() = default;
    virtual void SetID(uint16_t id) = 0;
    virtual uint16_t ID() const = 0;
    virtual void SetIsMine(bool mine) = 0;
    virtual bool IsMine() const = 0;
    virtual std::vector<engine::Ref<NetworkComponentView>>& NetworkComponents() = 0;
    virtual const std::vector<std::pair<engine::Ref<NetworkComponentView>, std::vector<RpcMethod>>>& RPCMethods() const = 0;
    virtual bool CallRPC(int target, const std::string& RPCMethodName, const std::vector<RpcValue>& rpcParameters) = 0;
    virtual void ListenRPCs(const std::string& RPCMethodName, const std::vector<RpcValue>& rpcParameters) = 0;
    virtual void SearchRPCMethods() = 0;
};

// A component taking part in a networked object; derived components list their methods.
class NetworkComponentView : public engine::Component {
public:
    INetworkObject2* NetworkObjectView() const;
    virtual std::vector<RpcMethod> RpcMethods() { return {}; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Component> object;  // the INetworkObject2, held weakly
};

// A scene object with a network id whose components' methods other clients call by name
// (tag 910). The method table is searched again 1 s after each read of its component list.
class NetworkObjectView : public engine::Component, public INetworkObject2, public IMessageListener {
public:
    static constexpr double SEARCH_DELAY_SECONDS = 1.0;

    int id = 0;
    bool isMine = false;
    engine::Ref<MessageDifuser> messageDifuser;

    void SetID(uint16_t v) override { id = v; }
    uint16_t ID() const override { return static_cast<uint16_t>(id); }
    void SetIsMine(bool mine) override { isMine = mine; }
    bool IsMine() const override { return isMine; }
    std::vector<engine::Ref<NetworkComponentView>>& NetworkComponents() override;
    const std::vector<std::pair<engine::Ref<NetworkComponentView>, std::vector<RpcMethod>>>& RPCMethods() const override {
        return rpcMethods;
    }
    bool CallRPC(int target, const std::string& RPCMethodName, const std::vector<RpcValue>& rpcParameters) override;
    void ListenRPCs(const std::string& RPCMethodName, const std::vector<RpcValue>& rpcParameters) override;
    void SearchRPCMethods() override;

    const std::vector<NetworkingTags>& TagsToListen() const override { return tagsToListen; }
    void OnMessage(const realtime::NetMessage& message, NetworkingTags tag) override;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine SearchLater();
    std::vector<engine::Ref<NetworkComponentView>> networkComponents;
    std::vector<std::pair<engine::Ref<NetworkComponentView>, std::vector<RpcMethod>>> rpcMethods;
    std::vector<NetworkingTags> tagsToListen{NetworkingTags::RPC};
};

}  // namespace GameClient
