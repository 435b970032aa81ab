#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared liveness flag of one engine object; weak handles read it.
struct LifeToken {
    uint64_t id = 0;
    bool alive = true;
};

// Base of GameObject and Component: a never-reused id and a liveness token.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t GetInstanceID() const { return life->id; }
    // False from the moment Destroy is called (the memory lives until the end of the frame).
    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

protected:
    Object();
    void MarkDead() { life->alive = false; }

private:
    std::shared_ptr<LifeToken> life;
};

// Weak handle: empty once its object is destroyed. Anything kept past a frame holds one of these.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr(p), life(p ? p->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr(o.Raw()), life(o.Token()) {}

    T* Get() const { return life && life->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { ptr = nullptr; life.reset(); }

    // For conversions only; never dereference Raw without checking Get.
    T* Raw() const { return ptr; }
    const std::shared_ptr<LifeToken>& Token() const { return life; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine
