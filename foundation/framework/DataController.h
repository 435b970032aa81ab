#pragma once
#include <any>
#include <typeindex>
#include <unordered_map>

#include "foundation/framework/EngineScoped.h"

namespace Keldrun {

// Typed data store: at most one value per record type, stored and fetched by copy.
class DataController {
public:
    using Store = std::unordered_map<std::type_index, std::any>;

    template <class T>
    static void Add(const T& data) {
        Remove<T>();
        Data().emplace(std::type_index(typeid(T)), std::any(data));
    }
    // A copy of the stored value, or the default (value-initialised) record.
    template <class T>
    static T Get() {
        auto it = Data().find(std::type_index(typeid(T)));
        if (it == Data().end()) return T{};
        return std::any_cast<const T&>(it->second);
    }
    template <class T>
    static bool Exist() {
        return Data().count(std::type_index(typeid(T))) > 0;
    }
    template <class T>
    static void Remove() {
        Data().erase(std::type_index(typeid(T)));
    }
    // The live store itself, for inspection.
    static Store& GetAll() { return Data(); }
    static void RemoveAll() { Data().clear(); }

private:
    // One store per engine.
    static Store& Data() {
        static EngineScoped<Store> m_dataList;
        return m_dataList.Get();
    }
};

}  // namespace Keldrun
