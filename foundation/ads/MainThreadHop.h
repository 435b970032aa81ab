#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Dispatcher.h"

// A handler for the ads service's worker thread that does nothing there: it queues `fn` for
// the main thread, where it runs only if its owner still lives (a destroyed manager and its
// ad objects hear nothing more).
template <class T, class... A>
std::function<void(A...)> OnMainThread(std::weak_ptr<T> owner, std::type_identity_t<std::function<void(T&, A...)>> fn) {
    return [owner, fn](A... args) {
        engine::MainThreadDispatcher::Post([owner, fn, args...] {
            if (auto self = owner.lock()) fn(*self, args...);
        });
    };
}
