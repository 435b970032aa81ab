#pragma once
#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "foundation/framework/EngineScoped.h"

namespace Keldrun {

// Typed data events: handlers per record type, called at once by Notify.
class DataEvent {
public:
    template <class T>
    using Handler = engine::Delegate<void(const T&)>;

    // Appends the handler; the returned connection removes this very registration (dropping
    // it keeps the handler registered).
    template <class T>
    static engine::Connection Register(Handler<T> observer) {
        const std::type_index key = GetGenericHash<T>();
        auto& slot = Observers()[key];
        if (!slot) slot = std::make_shared<List>();
        auto entry = std::make_shared<Entry<T>>(std::move(observer));
        slot->items.push_back(entry);
        std::weak_ptr<List> weakList = slot;
        std::weak_ptr<EntryBase> weakEntry = entry;
        return engine::Connection::Make([key, weakList, weakEntry] {
            auto list = weakList.lock();
            auto e = weakEntry.lock();
            if (!list || !e) return;
            auto it = std::find(list->items.begin(), list->items.end(), e);
            if (it == list->items.end()) return;
            list->items.erase(it);
            DropKeyIfEmpty(key, list);
        });
    }

    // Removes the first equal handler (same target and method); drops the key when empty.
    template <class T>
    static void Unregister(const Handler<T>& observer) {
        const std::type_index key = GetGenericHash<T>();
        auto it = Observers().find(key);
        if (it == Observers().end()) return;
        std::shared_ptr<List> list = it->second;
        for (size_t i = 0; i < list->items.size(); ++i) {
            if (static_cast<Entry<T>&>(*list->items[i]).handler == observer) {
                list->items.erase(list->items.begin() + long(i));
                break;
            }
        }
        DropKeyIfEmpty(key, list);
    }

    // Walks the live list by index, re-reading its size each step. A handler appended during
    // the walk runs in it; when an entry at or before the current index is removed, the entry
    // that moves into the current index is skipped. Lists and entries are held by shared
    // ownership, so removing either mid-walk never frees it under us, and a walk copies no
    // list. Handlers of destroyed objects are skipped, and dropped once no walk is under way.
    template <class T>
    static void Notify(const T& value) {
        auto it = Observers().find(GetGenericHash<T>());
        if (it == Observers().end()) return;
        std::shared_ptr<List> list = it->second;
        const T copy = value;
        Walk walk(GetGenericHash<T>(), list);
        for (size_t i = 0; i < list->items.size(); ++i) {
            std::shared_ptr<EntryBase> entry = list->items[i];
            const Handler<T>& h = static_cast<Entry<T>&>(*entry).handler;
            if (!h) continue;
            if (!h.TargetAlive()) {
                list->sawDead = true;
                continue;
            }
            h(copy);
        }
    }

    // Registrations held for T, dead ones not yet dropped included.
    template <class T>
    static size_t Count() {
        auto it = Observers().find(GetGenericHash<T>());
        return it == Observers().end() ? 0 : it->second->items.size();
    }
    template <class T>
    static bool HasKey() {
        return Observers().count(GetGenericHash<T>()) > 0;
    }
    // Empties every list (tests; a fresh run).
    static void Clear() { Observers().clear(); }

private:
    struct EntryBase {
        virtual ~EntryBase() = default;
        virtual bool Alive() const = 0;
    };
    template <class T>
    struct Entry : EntryBase {
        explicit Entry(Handler<T> h) : handler(std::move(h)) {}
        bool Alive() const override { return handler.TargetAlive(); }
        Handler<T> handler;
    };
    struct List {
        std::vector<std::shared_ptr<EntryBase>> items;
        int walks = 0;         // Notify walks under way (nested ones included)
        bool sawDead = false;  // a walk met a handler whose object is gone
    };
    // Counts a walk; the last one to end drops dead handlers (even when a handler throws).
    class Walk {
    public:
        Walk(std::type_index k, std::shared_ptr<List> l) : key(k), list(std::move(l)) { ++list->walks; }
        ~Walk() {
            if (--list->walks > 0 || !list->sawDead) return;
            list->sawDead = false;
            std::erase_if(list->items, [](const auto& e) { return !e->Alive(); });
            DropKeyIfEmpty(key, list);
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        std::type_index key;
        std::shared_ptr<List> list;
    };

    // The key goes with its last handler, unless a newer list has taken the key meanwhile.
    static void DropKeyIfEmpty(std::type_index key, const std::shared_ptr<List>& list) {
        if (!list->items.empty()) return;
        auto it = Observers().find(key);
        if (it != Observers().end() && it->second == list) Observers().erase(it);
    }
    // One key per record type (the type's identity, so two types never share a list).
    template <class T>
    static std::type_index GetGenericHash() {
        return std::type_index(typeid(T));
    }
    // One set of lists per engine.
    static std::unordered_map<std::type_index, std::shared_ptr<List>>& Observers() {
        static EngineScoped<std::unordered_map<std::type_index, std::shared_ptr<List>>> m_observers;
        return m_observers.Get();
    }
};

}  // namespace Keldrun
