#pragma once
#include "engine/core/Delegate.h"

namespace engine {

// A control's event. Authored listeners stand for those wired in a scene file: builders add
// them with AddAuthoredListener and RemoveAllListeners leaves them alone; code adds and
// removes its own with AddListener / RemoveListener / RemoveAllListeners.
// Invoke runs the authored ones first, then the code-added ones.
template <class... A>
class UiEvent {
public:
    using Handler = Delegate<void(A...)>;
    void AddListener(Handler h) { runtime.Add(std::move(h)); }
    void RemoveListener(const Handler& h) { runtime.Remove(h); }
    void RemoveAllListeners() { runtime.RemoveAll(); }
    void AddAuthoredListener(Handler h) { authored.Add(std::move(h)); }
    size_t ListenerCount() const { return runtime.Count(); }
    size_t AuthoredListenerCount() const { return authored.Count(); }
    void Invoke(A... a) const {
        authored.Invoke(a...);
        runtime.Invoke(a...);
    }

private:
    Event<A...> authored;
    Event<A...> runtime;
};

}  // namespace engine
