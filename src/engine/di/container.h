#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/di/inject.h"
#include "engine/reactive/disposable.h"

namespace eng {

class Container;
class GameObject;

/// A scope could not hand out a service: nothing is registered for the type, a service asks for itself while it
/// is being constructed, or the scope (or its parent) was disposed. The message names the type, and the services
/// that needed it.
class ResolveError : public Error {
public:
    explicit ResolveError(const std::string& message, bool cycle = false) : Error(message), _cycle(cycle) {}
    [[nodiscard]] bool IsCycle() const { return _cycle; }

private:
    bool _cycle;
};

namespace detail {

/// An object a scope hands out, by its concrete class.
struct DiInstance {
    std::shared_ptr<void> object;
    const Managed* managed = nullptr;  // the same object as a `Managed`, when it is one
};

/// Turns a pointer to the concrete class into a pointer to one of the types it answers to.
using DiCast = void* (*)(void*);
template <class From, class To>
void* DiCastTo(void* object) {
    return static_cast<To*>(static_cast<From*>(object));
}

template <class T>
const Managed* DiAsManaged(T* object) {
    if constexpr (std::is_convertible_v<T*, const Managed*>) {
        return object;
    } else {
        return nullptr;
    }
}

enum class DiKind {
    Singleton,  // constructed on first request, injected, disposed with its scope
    Existing,   // made elsewhere, injected when the scope is built
    Instance,   // made elsewhere, never injected
};

/// One registration: how its object is had, and the types it answers to.
struct DiBinding {
    DiKind kind = DiKind::Singleton;
    std::string name;  // the concrete class, for messages
    std::pair<std::type_index, DiCast> self{typeid(void), nullptr};
    std::vector<std::pair<std::type_index, DiCast>> answersTo;

    std::function<DiInstance(Container& owner)> create;  // singletons: constructs, without injecting
    DiInstance instance;                                 // a constructed singleton, or an object held strongly
    std::weak_ptr<void> weakObject;                      // a scene object, held through its handle
    const Managed* weakManaged = nullptr;
    bool building = false;

    void (*inject)(void* object, Injector& injector) = nullptr;
    void (*dispose)(void* object) = nullptr;
    bool entryPoint = false;
    void (*start)(void* object) = nullptr;
    Task<> (*startAsync)(void* object, CancellationToken cancellation) = nullptr;
};

}  // namespace detail

/// What a service or component gets in its `Inject`: the scope that injects it.
class Injector {
public:
    explicit Injector(Container& scope) : _scope(&scope) {}

    /// The registration of `T` nearest to the scope; raises `ResolveError` naming `T` when there is none.
    /// `Inject<Container>` gets the injecting scope itself.
    template <class T>
    void Get(Inject<T>& field);
    /// Every registration of `T`, in the order of `Container::ResolveAll`.
    template <class T>
    void GetAll(std::vector<Inject<T>>& fields);
    /// Like `Get`, but leaves the field unset when nothing answers to `T`.
    template <class T>
    void TryGet(Inject<T>& field);

    [[nodiscard]] Container& Scope() const { return *_scope; }

private:
    Container* _scope;
};

/// A scope of the dependency-injection container, built by a `ContainerBuilder`. It hands out what was
/// registered in it and, for types it doesn't know, what its parent hands out; its own registrations shadow the
/// parent's. A singleton is constructed by the scope that registered it, on first request, and takes its own
/// dependencies from there: a parent's service never sees a child's registrations.
///
/// Lifetimes: the scope owns its singletons and hands out `Inject` handles or `shared_ptr`s to them. Disposing
/// it (or letting its last `shared_ptr` go) disposes the singletons that implement `IDisposable`, newest first,
/// and then releases every singleton, newest first; existing objects and instances are let go, never disposed.
/// Handles to any of them then test false. A scope does not keep its parent alive and does not dispose
/// its children: a child that outlives its parent keeps its own services and raises `ResolveError` for anything
/// it would have taken from the parent.
///
/// Everything runs on one thread, the engine's main loop.
class Container final : public std::enable_shared_from_this<Container> {
    struct Key {};

public:
    explicit Container(Key /*only the builder makes scopes*/) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    /// Disposes the scope; an error from a service's `Dispose` is logged.
    ~Container();

    /// The service registered for `T` (the latest registration of it in the nearest scope that has one),
    /// constructing it if it is a singleton not yet asked for. Raises `ResolveError` "Can't resolve {T}" when
    /// nothing answers to `T`, and `DestroyedError` when `T` is a scene object that was destroyed.
    /// `Resolve<Container>()` is this scope.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Resolve();
    /// The same, or null when nothing answers to `T`; a disposed scope or parent still raises.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> TryResolve();
    /// Every registration answering to `T` along the chain of scopes: the root's first, then each child's down to
    /// this one, each scope's in registration order. Singletons among them are constructed in that order.
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> ResolveAll();

    /// Handles, as `Injector` hands them out.
    template <class T>
    [[nodiscard]] eng::Inject<T> ResolveHandle();
    template <class T>
    [[nodiscard]] std::vector<eng::Inject<T>> ResolveAllHandles();

    /// Calls `object.Inject` with this scope.
    template <Injectable T>
    void Inject(T& object);
    /// Injects every component of `root` and of all the objects under it, active or not, in hierarchy order
    /// (an object's components in the order they were added, then its children's, depth first).
    void InjectHierarchy(GameObject& root);

    /// Starts the entry points registered in this scope, once, in registration order: each is constructed
    /// (and injected), then `IStartable::Start` runs, then `IAsyncStartable::StartAsync` begins with a token that
    /// is cancelled when the scope is disposed. An asynchronous start runs on by itself and keeps its entry point
    /// alive until it ends; its failure is reported like that of any task nobody awaits. A failing `Start` raises
    /// here and stops the later entry points.
    void StartEntryPoints();

    /// Makes this scope the parent of every scope built from here on by a `ContainerBuilder` made without an
    /// explicit parent, until the returned subscription is disposed or this scope is. When several overrides are
    /// in force the newest wins; ending it brings back the one before.
    [[nodiscard]] Subscription OverrideParent();
    /// The scope that the newest parent override in force names, or null.
    [[nodiscard]] static std::shared_ptr<Container> OverriddenParent();

    /// Disposes the scope (see above); later calls do nothing. When a `Dispose` raises, the others still run and
    /// the first error is raised at the end.
    void Dispose();
    [[nodiscard]] bool IsDisposed() const { return _disposed; }
    /// Whether the scope was built as a child; it stays one when the parent goes.
    [[nodiscard]] bool HasParent() const { return _hasParent; }
    /// The parent, or null for a root or when the parent is gone.
    [[nodiscard]] std::shared_ptr<Container> Parent() const { return _parent.lock(); }

private:
    friend class ContainerBuilder;
    using NameOf = std::string (*)();
    struct Entry {
        detail::DiBinding* binding;
        detail::DiCast cast;
    };
    struct Found {
        std::shared_ptr<Container> owner;
        Entry entry;
    };

    template <class T>
    static std::shared_ptr<T> Cast(const detail::DiInstance& instance, detail::DiCast cast) {
        return std::shared_ptr<T>(instance.object, static_cast<T*>(cast(instance.object.get())));
    }
    template <class T>
    static eng::Inject<T> Handle(const detail::DiInstance& instance, detail::DiCast cast) {
        return eng::Inject<T>(std::weak_ptr<T>(Cast<T>(instance, cast)), instance.managed);
    }
    [[noreturn]] static void ThrowMissing(NameOf name);
    /// Raises `error` again, saying that `who` needed what was missing.
    [[noreturn]] static void ThrowNeededBy(const ResolveError& error, std::string_view who);

    std::shared_ptr<Container> CheckedSelf(NameOf name);
    std::shared_ptr<Container> CheckedParent(NameOf name) const;
    std::optional<Found> FindLast(std::type_index type, NameOf name);
    std::vector<Found> FindAll(std::type_index type, NameOf name);
    detail::DiInstance Acquire(detail::DiBinding& binding);
    void InjectExistingObjects();

    std::weak_ptr<Container> _parent;
    bool _hasParent = false;
    std::vector<std::unique_ptr<detail::DiBinding>> _bindings;  // registration order
    std::unordered_map<std::type_index, std::vector<Entry>> _index;
    std::vector<detail::DiBinding*> _created;  // singletons, in construction order
    CancellationSource _cancellation;
    bool _disposed = false;
    bool _started = false;
};

template <class T>
std::shared_ptr<T> Container::Resolve() {
    if constexpr (std::is_same_v<T, Container>) {
        return CheckedSelf(&TypeName<T>);
    } else {
        auto found = FindLast(typeid(T), &TypeName<T>);
        if (!found) {
            ThrowMissing(&TypeName<T>);
        }
        return Cast<T>(found->owner->Acquire(*found->entry.binding), found->entry.cast);
    }
}

template <class T>
std::shared_ptr<T> Container::TryResolve() {
    if constexpr (std::is_same_v<T, Container>) {
        return CheckedSelf(&TypeName<T>);
    } else {
        auto found = FindLast(typeid(T), &TypeName<T>);
        return found ? Cast<T>(found->owner->Acquire(*found->entry.binding), found->entry.cast) : nullptr;
    }
}

template <class T>
std::vector<std::shared_ptr<T>> Container::ResolveAll() {
    std::vector<std::shared_ptr<T>> all;
    for (auto& found : FindAll(typeid(T), &TypeName<T>)) {
        all.push_back(Cast<T>(found.owner->Acquire(*found.entry.binding), found.entry.cast));
    }
    return all;
}

template <class T>
eng::Inject<T> Container::ResolveHandle() {
    if constexpr (std::is_same_v<T, Container>) {
        return eng::Inject<Container>(CheckedSelf(&TypeName<T>), nullptr);
    } else {
        auto found = FindLast(typeid(T), &TypeName<T>);
        if (!found) {
            ThrowMissing(&TypeName<T>);
        }
        return Handle<T>(found->owner->Acquire(*found->entry.binding), found->entry.cast);
    }
}

template <class T>
std::vector<eng::Inject<T>> Container::ResolveAllHandles() {
    std::vector<eng::Inject<T>> all;
    for (auto& found : FindAll(typeid(T), &TypeName<T>)) {
        all.push_back(Handle<T>(found.owner->Acquire(*found.entry.binding), found.entry.cast));
    }
    return all;
}

template <Injectable T>
void Container::Inject(T& object) {
    if (_disposed) {
        throw ResolveError("Can't inject " + Demangle(typeid(object).name()) + ": the scope was disposed");
    }
    auto self = shared_from_this();  // kept for the call: the object may dispose the scope
    Injector injector(*this);
    try {
        InjectInto(object, injector);
    } catch (const ResolveError& error) {
        ThrowNeededBy(error, Demangle(typeid(object).name()));
    }
}

template <class T>
void Injector::Get(Inject<T>& field) {
    field = _scope->ResolveHandle<T>();
}

template <class T>
void Injector::GetAll(std::vector<Inject<T>>& fields) {
    fields = _scope->ResolveAllHandles<T>();
}

template <class T>
void Injector::TryGet(Inject<T>& field) {
    field = _scope->TryResolve<T>() ? _scope->ResolveHandle<T>() : Inject<T>();
}

}  // namespace eng
