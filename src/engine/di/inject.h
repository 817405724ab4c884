#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/task.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/scene/component.h"

namespace eng {

class Injector;

/// What the container can inject: a component, or any class with a public `void Inject(eng::Injector&)`. A
/// class whose `Inject` is not public is not injected at all, so keep it public (a component's override may be
/// private: it is called through `Component`).
template <class T>
concept Injectable =
    std::is_base_of_v<Component, T> || requires(T& object, Injector& injector) { object.Inject(injector); };

/// Calls the object's `Inject`.
template <Injectable T>
void InjectInto(T& object, Injector& injector) {
    if constexpr (std::is_base_of_v<Component, T>) {
        static_cast<Component&>(object).Inject(injector);
    } else {
        object.Inject(injector);
    }
}

/// A service handed out by a scope, held without owning it: services that inject each other never keep each
/// other alive, and the scope that made a service decides how long it lives. Fill it in `Inject` with
/// `injector.Get(_field)`; inside a class that has an `Inject` member (every component) spell the type
/// `eng::Inject<T>`, since the member hides the unqualified name. Using it before it was injected, or after its scope
/// was disposed (or its scene object destroyed), raises an error naming the type instead of touching freed memory.
template <class T>
class Inject {
public:
    Inject() = default;
    /// Made by the container; `managed` is the same object as a `Managed` when it is one, checked for destruction.
    Inject(std::weak_ptr<T> target, const Managed* managed)
        : _target(std::move(target)), _managed(managed), _set(true) {}

    [[nodiscard]] bool IsSet() const { return _set; }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    /// Keeps the service alive for the length of the expression.
    std::shared_ptr<T> operator->() const { return Lock(); }
    T& operator*() const { return *Lock(); }
    /// The service, kept alive while the result is held.
    [[nodiscard]] std::shared_ptr<T> Lock() const {
        auto target = _target.lock();
        if (target == nullptr || (_managed != nullptr && _managed->IsDestroyed())) {
            throw DestroyedError(_set ? TypeName<T>() + " is gone: its scope was disposed or its object destroyed"
                                      : TypeName<T>() + " was not injected");
        }
        return target;
    }
    /// The service or null, without raising.
    [[nodiscard]] T* Get() const {
        auto target = _target.lock();
        // The lock keeps `_managed` alive too: both point into the same object.
        return target == nullptr || (_managed != nullptr && _managed->IsDestroyed()) ? nullptr : target.get();
    }
    void Reset() { *this = Inject(); }

private:
    std::weak_ptr<T> _target;
    const Managed* _managed = nullptr;
    bool _set = false;
};

/// A constructor argument taken from the container when the service is built: `Register<T>(Resolved<IFoo>{})`
/// passes an `Inject<IFoo>` to `T`'s constructor.
template <class T>
struct Resolved {};

}  // namespace eng
