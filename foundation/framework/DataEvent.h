#pragma once
#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "foundation/framework/EngineScoped.h"

namespace Keldrun {

// Typed data events: handlers per record type, called at once by Notify.
class DataEvent {
public:
    template <class T>
    using Handler = engine::Delegate<void(const T&)>;

    template <class T>
    static void Register(Handler<T> observer) {
        auto& slot = Observers()[GetGenericHash<T>()];
        if (!slot) slot = std::make_shared<List>();
        slot->push_back(std::any(std::move(observer)));
    }

    // Removes the first equal handler (same target and method); drops the key when empty.
    template <class T>
    static void Unregister(const Handler<T>& observer) {
        auto it = Observers().find(GetGenericHash<T>());
        if (it == Observers().end()) return;
        auto& list = *it->second;
        for (size_t i = 0; i < list.size(); ++i) {
            auto* h = std::any_cast<Handler<T>>(&list[i]);
            if (h && *h == observer) {
                list.erase(list.begin() + long(i));
                break;
            }
        }
        if (list.empty()) Observers().erase(it);
    }

    // Walks the live list by index, re-reading its size each step. A handler appended during
    // the walk runs in it; when an entry at or before the current index is removed, the entry
    // that moves into the current index is skipped. The list is held by shared ownership, so
    // dropping the key mid-walk never frees it under us.
    template <class T>
    static void Notify(const T& value) {
        auto it = Observers().find(GetGenericHash<T>());
        if (it == Observers().end()) return;
        std::shared_ptr<List> list = it->second;
        for (size_t i = 0; i < list->size(); ++i) {
            auto* stored = std::any_cast<Handler<T>>(&(*list)[i]);
            if (!stored || !*stored) continue;
            Handler<T> h = *stored;  // the entry may be erased while it runs
            T copy = value;
            h(copy);
        }
    }

    template <class T>
    static size_t Count() {
        auto it = Observers().find(GetGenericHash<T>());
        return it == Observers().end() ? 0 : it->second->size();
    }
    template <class T>
    static bool HasKey() {
        return Observers().count(GetGenericHash<T>()) > 0;
    }
    // Empties every list (tests; a fresh run).
    static void Clear() { Observers().clear(); }

private:
    using List = std::vector<std::any>;
    template <class T>
    static int GetGenericHash() {
        return int(std::hash<std::type_index>{}(std::type_index(typeid(T))));
    }
    // One set of lists per engine.
    static std::unordered_map<int, std::shared_ptr<List>>& Observers() {
        static EngineScoped<std::unordered_map<int, std::shared_ptr<List>>> m_observers;
        return m_observers.Get();
    }
};

}  // namespace Keldrun
