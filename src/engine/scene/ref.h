#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/async/task.h"
#include "engine/core/errors.h"

namespace eng {

/// A reference to a scene object, a component or any managed object, also through one of its interfaces.
/// It tests false once the target is destroyed, and using it then raises `DestroyedError`; it never keeps the
/// target alive. Use it for every reference that game code holds to something in a scene.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference
    template <class U>
        requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Managed, U>
    Ref(const std::shared_ptr<U>& target)  // NOLINT: implicit like a pointer
        : _owner(target), _raw(target.get()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other)  // NOLINT
        : _owner(other.Owner()), _raw(other.Raw()) {}
    /// From an object that is managed and implements `T` (for interfaces and casts).
    static Ref FromOwner(const std::shared_ptr<Managed>& owner, T* target) {
        Ref ref;
        if (target != nullptr) {
            ref._owner = owner;
            ref._raw = target;
        }
        return ref;
    }
    /// `target` must be owned by a `shared_ptr` already (every object and component is).
    template <class U>
        requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Managed, U>
    static Ref To(U& target) {
        Ref ref;
        ref._owner = target.weak_from_this();
        ref._raw = &target;
        return ref;
    }

    [[nodiscard]] bool IsAlive() const {
        auto owner = _owner.lock();
        return owner != nullptr && !owner->IsDestroyed();
    }
    explicit operator bool() const { return IsAlive(); }

    /// Keeps the target alive for the length of the expression.
    std::shared_ptr<T> operator->() const { return Lock(); }
    T& operator*() const { return *Lock(); }
    /// The target, kept alive while the result is held.
    [[nodiscard]] std::shared_ptr<T> Lock() const {
        auto owner = _owner.lock();
        if (owner == nullptr || owner->IsDestroyed()) {
            throw DestroyedError(_raw == nullptr ? "Reference is not set" : "Referenced object was destroyed");
        }
        return std::shared_ptr<T>(owner, _raw);
    }
    /// The target or null, without raising.
    [[nodiscard]] T* Get() const { return IsAlive() ? _raw : nullptr; }

    template <class U>
    [[nodiscard]] Ref<U> As() const {
        if (!IsAlive()) {
            return {};
        }
        return Ref<U>::FromOwner(_owner.lock(), dynamic_cast<U*>(_raw));
    }

    [[nodiscard]] const std::weak_ptr<Managed>& Owner() const { return _owner; }
    [[nodiscard]] T* Raw() const { return _raw; }
    void Reset() {
        _owner.reset();
        _raw = nullptr;
    }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return IsAlive() == other.IsAlive() && (!IsAlive() || static_cast<const void*>(_raw) == other.Raw());
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    std::weak_ptr<Managed> _owner;
    T* _raw = nullptr;
};

}  // namespace eng
