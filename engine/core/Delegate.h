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

// Multicast event. The handler list is copy-on-write: Invoke walks the list as it was when
// the call began (a reference count, no allocation), so handlers may add or remove handlers
// freely; one removed during the walk is still skipped if it has not run yet. Handlers of
// destroyed objects are skipped and dropped after the walk.
template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    // The returned connection removes this very handler (not merely an equal one); dropping
    // it keeps the handler.
    Connection Add(Handler h) {
        if (!h) return {};
        auto entry = std::make_shared<Entry>(Entry{std::move(h), true});
        auto next = std::make_shared<List>(*state->list);
        next->push_back(entry);
        state->list = std::move(next);
        std::weak_ptr<State> weakState = state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Connection::Make([weakState, weakEntry] {
            auto st = weakState.lock();
            auto e = weakEntry.lock();
            if (!st || !e) return;
            e->live = false;
            st->Rebuild();
        });
    }
    // Removes the first equal handler.
    bool Remove(const Handler& h) {
        for (auto& e : *state->list) {
            if (e->live && e->handler == h) {
                e->live = false;
                state->Rebuild();
                return true;
            }
        }
        return false;
    }
    void RemoveAll() {
        for (auto& e : *state->list) e->live = false;
        state->list = std::make_shared<List>();
    }
    size_t Count() const { return state->list->size(); }
    bool Empty() const { return state->list->empty(); }

    void Invoke(A... a) const {
        // Both held for the walk: a handler may destroy the event's owner.
        std::shared_ptr<State> st = state;
        std::shared_ptr<const List> snapshot = st->list;
        bool sawDead = false;
        for (auto& e : *snapshot) {
            if (!e->live) continue;
            if (!e->handler.TargetAlive()) {
                sawDead = true;
                continue;
            }
            e->handler(a...);
        }
        if (sawDead) st->Rebuild();
    }
    void operator()(A... a) const { Invoke(a...); }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    struct State {
        std::shared_ptr<const List> list = std::make_shared<List>();
        // A new list without removed handlers and handlers of destroyed objects.
        void Rebuild() {
            auto next = std::make_shared<List>();
            next->reserve(list->size());
            for (auto& e : *list)
                if (e->live && e->handler.TargetAlive()) next->push_back(e);
            list = std::move(next);
        }
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace engine
