#pragma once
#include "engine/core/Engine.h"

namespace engine {

// Manager kept for the whole run: the first instance becomes Instance and survives scene
// loads; a later copy destroys its own object. Derived Awake must start with
// `if (!ClaimInstance()) return;`.
template <class T>
class PersistentSingleton : public Component {
public:
    static T* Instance() { return instance.Get(); }

protected:
    bool ClaimInstance() {
        T* current = instance.Get();
        if (current && current != static_cast<T*>(this)) {
            Destroy(gameObject());
            return false;
        }
        instance = Ref<T>(static_cast<T*>(this));
        DontDestroyOnLoad(gameObject()->Root());
        return true;
    }
    void Awake() override { ClaimInstance(); }

private:
    static inline Ref<T> instance;
};

}  // namespace engine
