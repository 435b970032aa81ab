#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"

namespace GameEventBus {

namespace Events {
// Base of every bus record.
class EventBase {
public:
    virtual ~EventBase() = default;
};
}  // namespace Events

// Outcome of a bus call; failures are also logged.
enum class BusStatus { Ok, NullHandler, NullEvent, DuplicateHandler, UnknownHandler, ListChanged, WrongType };
const char* ToString(BusStatus s);

namespace Interfaces {
class ISubscription {
public:
    virtual ~ISubscription() = default;
    virtual const engine::DelegateKey& SubscriptionToken() const = 0;
    virtual BusStatus Publish(const Events::EventBase& eventBase) = 0;
    // False once the handler's object is gone; the bus then drops the subscription.
    virtual bool Alive() const { return true; }
};
}  // namespace Interfaces

template <class T>
class Subscription : public Interfaces::ISubscription {
public:
    explicit Subscription(engine::Delegate<void(const T&)> action) : _action(std::move(action)) {}
    const engine::DelegateKey& SubscriptionToken() const override { return _action.Key(); }
    BusStatus Publish(const Events::EventBase& eventBase) override;
    bool Alive() const override { return _action.TargetAlive(); }

private:
    engine::Delegate<void(const T&)> _action;
};

// Where a subscription was made, for the log. Filled by the compiler at the caller
// (`__builtin_FILE`/`__builtin_LINE`: clang 14's library has no std::source_location).
struct CallSite {
    const char* file = "";
    unsigned line = 0;
};

// Typed publish/subscribe. Subscribers of exactly the published type run in subscription
// order, outside the lock. A publish walks the list as it was when the publish began (an
// immutable snapshot, shared, so publishing copies nothing); a subscribe or unsubscribe of
// that type during the walk stops it with an error, the list itself being updated.
// A handler identity can be subscribed once in the bus's lifetime (identities use
// never-reused object ids, so a new component never collides with a dead one); a refused
// subscription is logged with the handler, the type and the place it was made.
// Subscriptions of destroyed objects are skipped and dropped.
class EventBus {
public:
    template <class T>
    using Handler = engine::Delegate<void(const T&)>;

    template <class T>
    BusStatus Subscribe(Handler<T> action, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return SubscribeTyped<T>(std::move(action), CallSite{file, line}, nullptr);
    }
    // Subscribes and hands back the link that ends this very subscription (empty when refused).
    template <class T>
    engine::Connection Connect(Handler<T> action, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        engine::Connection c;
        SubscribeTyped<T>(std::move(action), CallSite{file, line}, &c);
        return c;
    }
    template <class T>
    BusStatus Unsubscribe(const Handler<T>& token) {
        if (!token) return Fail(BusStatus::NullHandler, "action");
        return UnsubscribeErased(token.Key());
    }
    template <class T>
    BusStatus Publish(const T& eventItem) {
        static_assert(std::is_base_of_v<Events::EventBase, T>);
        return PublishErased(typeid(T), eventItem);
    }
    template <class T>
    BusStatus Publish(const T* eventItem) {
        if (!eventItem) return Fail(BusStatus::NullEvent, "eventItem");
        return Publish<T>(*eventItem);
    }
    // Subscriptions held for T, dead ones not yet dropped included.
    template <class T>
    size_t SubscriberCount() const {
        std::lock_guard lock(SubscriptionsLock());
        auto it = _subscriptions.find(typeid(T));
        return it == _subscriptions.end() ? 0 : it->second->items->size();
    }

private:
    using Items = std::vector<std::shared_ptr<Interfaces::ISubscription>>;
    struct List {
        std::shared_ptr<const Items> items = std::make_shared<const Items>();
        unsigned long changes = 0;  // subscribes and unsubscribes, not the dropping of dead ones
    };
    struct KeyHash {
        size_t operator()(const engine::DelegateKey& k) const {
            return std::hash<uint64_t>{}(k.target) ^ (k.methodType.hash_code() << 1) ^ size_t(k.kind);
        }
    };
    template <class T>
    BusStatus SubscribeTyped(Handler<T> action, const CallSite& where, engine::Connection* out) {
        static_assert(std::is_base_of_v<Events::EventBase, T>);
        if (!action) return Fail(BusStatus::NullHandler, "action");
        const engine::DelegateKey key = action.Key();
        auto sub = std::make_shared<Subscription<T>>(std::move(action));
        return SubscribeErased(typeid(T), key, std::move(sub), where, out);
    }
    BusStatus SubscribeErased(std::type_index type, const engine::DelegateKey& key,
                              std::shared_ptr<Interfaces::ISubscription> sub, const CallSite& where,
                              engine::Connection* out);
    BusStatus UnsubscribeErased(const engine::DelegateKey& key);
    BusStatus PublishErased(std::type_index type, const Events::EventBase& e);
    static void Remove(List& list, const Interfaces::ISubscription* which);
    static void DropDead(List& list);
    static BusStatus Fail(BusStatus s, const std::string& what);
    static std::mutex& SubscriptionsLock();

    std::unordered_map<std::type_index, std::shared_ptr<List>> _subscriptions;
    std::unordered_map<engine::DelegateKey, std::type_index, KeyHash> typeMap;
};

template <class T>
BusStatus Subscription<T>::Publish(const Events::EventBase& eventBase) {
    auto* item = dynamic_cast<const T*>(&eventBase);
    if (!item) return BusStatus::WrongType;
    _action(*item);
    return BusStatus::Ok;
}

}  // namespace GameEventBus
