#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"

namespace Keldrun {

namespace detail {
inline std::string PlainTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : t.name();
    std::free(d);
    if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    if (auto p = name.rfind("::"); p != std::string::npos) name = name.substr(p + 2);
    return name;
}
}  // namespace detail

// Found among the loaded objects or created on first use; Initialize runs once per instance.
// Not kept across scene loads: it dies with its scene and the next read finds or makes another.
template <class T>
class ComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        T* inst = _instance.Get();
        if (!inst) {
            inst = engine::FindObjectOfType<T>();
            if (!inst) {
                auto* go = engine::GameObject::Create(detail::PlainTypeName(typeid(T)));
                inst = go->AddComponent<T>();
            }
            _instance = engine::Ref<T>(inst);
        }
        auto* base = static_cast<ComponentSingleton*>(inst);
        if (!base->_initialized) {
            base->_initialized = true;
            base->Initialize();
        }
        return inst;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    virtual void Initialize() {}

private:
    static inline engine::Ref<T> _instance;
    bool _initialized = false;
};

}  // namespace Keldrun
