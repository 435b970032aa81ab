#pragma once
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"

namespace engine {

// Identity of a handler: a bound member compares by (target id, method); a free function
// or lambda compares by a token given when the delegate was made (copies share it).
struct DelegateKey {
    enum class Kind : uint8_t { None, Bound, Token } kind = Kind::None;
    uint64_t target = 0;  // object id (never reused) or, for plain objects, the address
    std::type_index methodType = typeid(void);
    unsigned char method[sizeof(void (Object::*)()) * 2] = {};

    bool operator==(const DelegateKey& o) const {
        if (kind != o.kind || target != o.target) return false;
        if (kind != Kind::Bound) return true;
        return methodType == o.methodType && std::memcmp(method, o.method, sizeof method) == 0;
    }
    static uint64_t NextToken() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1);
    }
};

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free function or lambda; gets a fresh token identity.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& f) : fn(std::forward<F>(f)) {
        key.kind = DelegateKey::Kind::Token;
        key.target = DelegateKey::NextToken();
    }

    // A member of a target; equal to any other binding of the same target and method.
    // When the target is an engine object the call is skipped once it is destroyed.
    template <class T, class M>
    static Delegate Bind(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        Delegate d;
        d.fn = [target, method](A... a) -> R { return (target->*method)(std::forward<A>(a)...); };
        d.key.kind = DelegateKey::Kind::Bound;
        if constexpr (std::is_base_of_v<Object, T>) {
            d.key.target = target->GetInstanceID();
            d.life = target->Life();
        } else {
            d.key.target = reinterpret_cast<uintptr_t>(target);
        }
        d.key.methodType = typeid(M);
        static_assert(sizeof(M) <= sizeof(d.key.method));
        std::memcpy(d.key.method, &method, sizeof(M));
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(fn); }
    bool operator==(const Delegate& o) const { return key == o.key && static_cast<bool>(fn) == static_cast<bool>(o.fn); }
    bool TargetAlive() const { return !life || life->alive; }
    const DelegateKey& Key() const { return key; }

    R operator()(A... a) const {
        if (!fn || !TargetAlive()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return fn(std::forward<A>(a)...);
    }

private:
    std::function<R(A...)> fn;
    DelegateKey key;
    std::shared_ptr<LifeToken> life;
};

// Multicast event. Invoke walks a snapshot, so handlers may add or remove handlers freely;
// one removed during the walk is still skipped if it has not run yet.
template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    // The returned connection removes this very handler (not merely an equal one); dropping
    // it keeps the handler.
    Connection Add(Handler h) {
        if (!h) return {};
        auto entry = std::make_shared<Entry>(Entry{std::move(h), true});
        handlers->push_back(entry);
        std::weak_ptr<std::vector<std::shared_ptr<Entry>>> list = handlers;
        std::weak_ptr<Entry> weakEntry = entry;
        return Connection::Make([list, weakEntry] {
            auto l = list.lock();
            auto e = weakEntry.lock();
            if (!l || !e) return;
            e->live = false;
            std::erase(*l, e);
        });
    }
    // Removes the first equal handler.
    bool Remove(const Handler& h) {
        for (size_t i = 0; i < handlers->size(); ++i) {
            if ((*handlers)[i]->handler == h) {
                (*handlers)[i]->live = false;
                handlers->erase(handlers->begin() + long(i));
                return true;
            }
        }
        return false;
    }
    void RemoveAll() {
        for (auto& e : *handlers) e->live = false;
        handlers->clear();
    }
    size_t Count() const { return handlers->size(); }
    bool Empty() const { return handlers->empty(); }

    void Invoke(A... a) const {
        auto snapshot = *handlers;
        for (auto& e : snapshot)
            if (e->live) e->handler(a...);
    }
    void operator()(A... a) const { Invoke(a...); }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> handlers = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
};

}  // namespace engine
