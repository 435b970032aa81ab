/*
 * Delivers events to the handlers subscribed for their type, with one lock guarding the handler
 * index and the per-type lists. Subscribing and removing replace a list's snapshot and raise its
 * change count; publishing walks the snapshot it took without holding the lock and compares the
 * count after each handler. Misuse is logged and returned as a status.
 */
#include "foundation/eventbus/EventBus.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace GameEventBus {

namespace {
// The demangler returns a malloc'ed buffer, which must be released with free; on failure the
// pointer is null, which free accepts, and the raw name is used.
std::string Readable(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return out;
}

std::string Describe(const engine::DelegateKey& key) {
    if (key.kind == engine::DelegateKey::Kind::Bound)
        return "handler " + Readable(key.methodType.name()) + " of object #" + std::to_string(key.target);
    return "handler #" + std::to_string(key.target);
}
}  // namespace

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

// The mutex is not recursive, so code that holds it must not call handlers or disconnect a
// connection, as both may lock it again.
std::mutex& EventBus::SubscriptionsLock() {
    static std::mutex lock;
    return lock;
}

// Returns the status it was given, so a caller can log and leave in one statement.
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

// Lists are never changed in place: a change makes a new snapshot, so walks under way keep theirs.
void EventBus::Remove(List& list, const Interfaces::ISubscription* which) {
    auto next = std::make_shared<Items>(*list.items);
    auto it = std::find_if(next->begin(), next->end(), [which](const auto& s) { return s.get() == which; });
    if (it == next->end()) return;
    next->erase(it);
    list.items = std::move(next);
    ++list.changes;
}

void EventBus::DropDead(List& list) {
    // Nothing is copied when every entry is alive, the cheap case on each subscribe.
    if (std::all_of(list.items->begin(), list.items->end(), [](const auto& s) { return s->Alive(); })) return;
    auto next = std::make_shared<Items>();
    for (const auto& s : *list.items)
        if (s->Alive()) next->push_back(s);
    // The change count stays as it is: dead entries receive no events, so dropping them need not
    // stop a publish with ListChanged.
    list.items = std::move(next);
}

BusStatus EventBus::SubscribeErased(std::type_index type, const engine::DelegateKey& key,
                                    std::shared_ptr<Interfaces::ISubscription> sub, const CallSite& where,
                                    engine::Connection* out) {
    std::unique_lock lock(SubscriptionsLock());
    auto& list = _subscriptions[type];
    if (!list) list = std::make_shared<List>();
    // The index is keyed by the handler alone, so the same handler is refused for a second event
    // type too.
    if (typeMap.count(key)) {
        // Released first, so that building the message and logging do not hold up other threads.
        lock.unlock();
        return Fail(BusStatus::DuplicateHandler, Describe(key) + " for " + Readable(type.name()) + " (subscribed at " +
                                                     std::string(where.file) + ":" + std::to_string(where.line) + ")");
    }
    typeMap.emplace(key, type);
    DropDead(*list);
    auto next = std::make_shared<Items>(*list->items);
    next->push_back(sub);
    list->items = std::move(next);
    ++list->changes;
    if (out) {
        // Weak pointers keep the connection from prolonging the life of the list or the
        // subscription; disconnecting after either is gone does nothing.
        std::weak_ptr<List> weakList = list;
        std::weak_ptr<Interfaces::ISubscription> weakSub = sub;
        *out = engine::Connection::Make([weakList, weakSub] {
            std::lock_guard inner(SubscriptionsLock());
            auto l = weakList.lock();
            auto s = weakSub.lock();
            if (l && s) Remove(*l, s.get());
        });
    }
    return BusStatus::Ok;
}

BusStatus EventBus::UnsubscribeErased(const engine::DelegateKey& key) {
    std::unique_lock lock(SubscriptionsLock());
    auto t = typeMap.find(key);
    if (t == typeMap.end()) {
        lock.unlock();
        return Fail(BusStatus::UnknownHandler, Describe(key));
    }
    auto it = _subscriptions.find(t->second);
    if (it == _subscriptions.end()) return BusStatus::Ok;
    for (const auto& s : *it->second->items)
        if (s->SubscriptionToken() == key) {
            Remove(*it->second, s.get());
            // Remove has replaced the snapshot this loop walks and may have freed it, so the loop
            // must not take another step.
            break;
        }
    return BusStatus::Ok;
}

BusStatus EventBus::PublishErased(std::type_index type, const Events::EventBase& e) {
    std::shared_ptr<List> list;
    std::shared_ptr<const Items> items;
    unsigned long start = 0;
    {
        std::lock_guard lock(SubscriptionsLock());
        auto it = _subscriptions.find(type);
        if (it == _subscriptions.end()) return BusStatus::Ok;
        list = it->second;
        // Sharing the snapshot keeps it alive and unchanged for the whole walk, even if handlers
        // subscribe or unsubscribe meanwhile.
        items = list->items;
        start = list->changes;
    }
    bool sawDead = false;
    for (const auto& sub : *items) {
        if (!sub->Alive()) {
            sawDead = true;
            continue;
        }
        BusStatus s = sub->Publish(e);
        // The first handler that reports a problem ends the delivery; those after it do not get
        // the event.
        if (s != BusStatus::Ok) return Fail(s, Readable(type.name()));
        bool changed;
        {
            std::lock_guard lock(SubscriptionsLock());
            changed = list->changes != start;
        }
        // Checked after the last handler as well. If the second of three handlers unsubscribes
        // itself, the count goes from, say, 5 to 6 and the third is not called. A change made by
        // another thread has the same effect.
        if (changed) return Fail(BusStatus::ListChanged, Readable(type.name()));
    }
    // Reached only by a full walk; after an early return the dead entries wait for a later publish
    // or subscribe.
    if (sawDead) {
        std::lock_guard lock(SubscriptionsLock());
        DropDead(*list);
    }
    return BusStatus::Ok;
}

}  // namespace GameEventBus
