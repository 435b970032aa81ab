#include "foundation/eventbus/EventBus.h"

#include "engine/core/Log.h"

namespace GameEventBus {

const char* ToString(BusStatus s) {
    switch (s) {
        case BusStatus::Ok: return "Ok";
        case BusStatus::NullHandler: return "NullHandler";
        case BusStatus::NullEvent: return "NullEvent";
        case BusStatus::DuplicateHandler: return "DuplicateHandler";
        case BusStatus::UnknownHandler: return "UnknownHandler";
        case BusStatus::ListChanged: return "ListChanged";
        case BusStatus::WrongType: return "WrongType";
    }
    return "?";
}

std::mutex& EventBus::SubscriptionsLock() {
    static std::mutex lock;
    return lock;
}

BusStatus EventBus::Fail(BusStatus s, const std::string& what) {
    switch (s) {
        case BusStatus::NullHandler:
        case BusStatus::NullEvent: engine::Log::Error("[EventBus] Value cannot be null. (Parameter '" + what + "')"); break;
        case BusStatus::DuplicateHandler: engine::Log::Error("[EventBus] An item with the same key has already been added: " + what); break;
        case BusStatus::UnknownHandler: engine::Log::Error("[EventBus] The given key was not present: " + what); break;
        case BusStatus::ListChanged: engine::Log::Error("[EventBus] Collection was modified while publishing " + what); break;
        case BusStatus::WrongType: engine::Log::Error("[EventBus] Event Item is not the correct type."); break;
        case BusStatus::Ok: break;
    }
    return s;
}

BusStatus EventBus::SubscribeErased(std::type_index type, const engine::DelegateKey& key,
                                    std::shared_ptr<Interfaces::ISubscription> sub) {
    std::unique_lock lock(SubscriptionsLock());
    auto& list = _subscriptions[type];
    if (!list) list = std::make_shared<List>();
    if (typeMap.count(key)) {
        lock.unlock();
        return Fail(BusStatus::DuplicateHandler, type.name());
    }
    typeMap.emplace(key, type);
    list->items.push_back(std::move(sub));
    ++list->changes;
    return BusStatus::Ok;
}

BusStatus EventBus::UnsubscribeErased(const engine::DelegateKey& key) {
    std::unique_lock lock(SubscriptionsLock());
    auto t = typeMap.find(key);
    if (t == typeMap.end()) {
        lock.unlock();
        return Fail(BusStatus::UnknownHandler, "handler");
    }
    auto it = _subscriptions.find(t->second);
    if (it == _subscriptions.end()) return BusStatus::Ok;
    auto& items = it->second->items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->SubscriptionToken() == key) {
            items.erase(items.begin() + long(i));
            ++it->second->changes;
            break;
        }
    return BusStatus::Ok;
}

BusStatus EventBus::PublishErased(std::type_index type, const Events::EventBase& e) {
    std::shared_ptr<List> list;
    {
        std::lock_guard lock(SubscriptionsLock());
        auto it = _subscriptions.find(type);
        if (it != _subscriptions.end()) list = it->second;
    }
    if (!list) return BusStatus::Ok;
    // Index walk over the live list; a change during the walk stops it (the list itself is updated).
    const unsigned long start = list->changes;
    for (size_t i = 0; i < list->items.size(); ++i) {
        std::shared_ptr<Interfaces::ISubscription> sub = list->items[i];
        BusStatus s = sub->Publish(e);
        if (s != BusStatus::Ok) return Fail(s, type.name());
        std::lock_guard lock(SubscriptionsLock());
        if (list->changes != start) {
            engine::Log::Error(std::string("[EventBus] Collection was modified while publishing ") + type.name());
            return BusStatus::ListChanged;
        }
    }
    return BusStatus::Ok;
}

}  // namespace GameEventBus
