#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/di/container.h"
#include "engine/di/entry_point.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"

namespace eng {

namespace detail {

/// A constructor argument given at registration: a value as it was given, `Resolved<U>` as a handle to `U`.
template <class A>
const A& DiArgument(const A& value, Container& /*owner*/) {
    return value;
}
template <class U>
Inject<U> DiArgument(const Resolved<U>& /*marker*/, Container& owner) {
    return owner.ResolveHandle<U>();
}

template <class T>
void DiInject(void* object, Injector& injector) {
    InjectInto(*static_cast<T*>(object), injector);
}
template <class T>
void DiDispose(void* object) {
    static_cast<IDisposable*>(static_cast<T*>(object))->Dispose();
}
template <class T>
void DiStart(void* object) {
    static_cast<IStartable*>(static_cast<T*>(object))->Start();
}
template <class T>
Task<> DiStartAsync(void* object, CancellationToken cancellation) {
    return static_cast<IAsyncStartable*>(static_cast<T*>(object))->StartAsync(std::move(cancellation));
}

}  // namespace detail

/// One registration being made, to name the types it answers to.
template <class T>
class Registration {
public:
    explicit Registration(detail::DiBinding& binding) : _binding(&binding) {}

    /// Answers to these bases of `T` as well (a type named twice counts once).
    template <class... Interfaces>
    Registration& As() {
        static_assert((std::is_convertible_v<T*, Interfaces*> && ...), "a registration answers only to public bases");
        (Add(typeid(Interfaces), &detail::DiCastTo<T, Interfaces>), ...);
        return *this;
    }
    /// Answers to `T` itself as well.
    Registration& AsSelf() {
        Add(typeid(T), &detail::DiCastTo<T, T>);
        return *this;
    }

private:
    void Add(std::type_index type, detail::DiCast cast) {
        for (const auto& [known, knownCast] : _binding->answersTo) {
            if (known == type) {
                return;
            }
        }
        _binding->answersTo.emplace_back(type, cast);
    }

    detail::DiBinding* _binding;
};

/// Collects the registrations of one scope and builds it. There are three forms of registration:
/// - `Register<T>(args...)`: a singleton, constructed by the scope on the first request for it from `args`
///   (values, or `Resolved<U>{}` for a handle to `U` taken from the scope), then injected if `T` is
///   `Injectable`, disposed with the scope if it is an `IDisposable`. It answers only to the types named with
///   `As`, or to `T` itself when none is named.
/// - `RegisterExisting(object)`: an object made elsewhere (a scene component, an asset), which answers to its
///   own class and the types named with `As`, and is injected when the scope is built, in registration order.
///   A component is held through its handle: when it is destroyed, asking for it raises `DestroyedError`.
/// - `RegisterInstance(object)`: the same, but never injected.
/// `RegisterEntryPoint<T>(args...)` registers a singleton that the scope starts with `StartEntryPoints`.
///
/// The parent of the new scope is fixed when the builder is made; once built, the builder holds nothing.
class ContainerBuilder {
public:
    /// A scope whose parent is the scope of the newest parent override in force, or a root when there is none.
    ContainerBuilder() : _parent(Container::OverriddenParent()) {}
    /// A child of `parent`, or a root when it is null, whatever override is in force.
    explicit ContainerBuilder(std::shared_ptr<Container> parent) : _parent(std::move(parent)) {}
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;

    [[nodiscard]] const std::shared_ptr<Container>& Parent() const { return _parent; }
    [[nodiscard]] bool HasParent() const { return _parent != nullptr; }

    template <class T, class... Args>
    Registration<T> Register(Args&&... args);
    template <class T, class... Args>
    Registration<T> RegisterEntryPoint(Args&&... args);
    template <class T>
    Registration<T> RegisterExisting(const Ref<T>& object);
    template <class T>
    Registration<T> RegisterExisting(std::shared_ptr<T> object);
    template <class T>
    Registration<T> RegisterInstance(std::shared_ptr<T> object);

    /// The scope, with its existing objects injected; its entry points wait for `StartEntryPoints`. Raises what
    /// an injection raised (the scope is then disposed), and when the parent was disposed. Once per builder.
    [[nodiscard]] std::shared_ptr<Container> Build();

private:
    template <class T>
    detail::DiBinding& Add(detail::DiKind kind) {
        static_assert(std::is_class_v<T>, "only classes can be registered");
        if (_built) {
            throw Error("This container builder was already built");
        }
        auto& binding = *_bindings.emplace_back(std::make_unique<detail::DiBinding>());
        binding.kind = kind;
        binding.name = TypeName<T>();
        binding.self = {typeid(T), &detail::DiCastTo<T, T>};
        if constexpr (Injectable<T>) {
            if (kind != detail::DiKind::Instance) {
                binding.inject = &detail::DiInject<T>;
            }
        }
        return binding;
    }

    std::shared_ptr<Container> _parent;
    std::vector<std::unique_ptr<detail::DiBinding>> _bindings;
    bool _built = false;
};

template <class T, class... Args>
Registration<T> ContainerBuilder::Register(Args&&... args) {
    auto& binding = Add<T>(detail::DiKind::Singleton);
    binding.create = [arguments = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)](Container& owner) {
        return std::apply(
            [&owner](const auto&... values) {
                auto object = std::make_shared<T>(detail::DiArgument(values, owner)...);
                return detail::DiInstance{object, detail::DiAsManaged(object.get())};
            },
            arguments);
    };
    if constexpr (std::is_convertible_v<T*, IDisposable*>) {
        binding.dispose = &detail::DiDispose<T>;
    }
    return Registration<T>(binding);
}

template <class T, class... Args>
Registration<T> ContainerBuilder::RegisterEntryPoint(Args&&... args) {
    constexpr bool kStartable = std::is_convertible_v<T*, IStartable*>;
    constexpr bool kAsyncStartable = std::is_convertible_v<T*, IAsyncStartable*>;
    static_assert(kStartable || kAsyncStartable, "an entry point implements IStartable or IAsyncStartable");
    auto registration = Register<T>(std::forward<Args>(args)...);
    auto& binding = *_bindings.back();
    binding.entryPoint = true;
    if constexpr (kStartable) {
        binding.start = &detail::DiStart<T>;
    }
    if constexpr (kAsyncStartable) {
        binding.startAsync = &detail::DiStartAsync<T>;
    }
    return registration;
}

template <class T>
Registration<T> ContainerBuilder::RegisterExisting(const Ref<T>& object) {
    auto owner = object.Owner().lock();
    if (!object) {
        throw DestroyedError("Can't register " + TypeName<T>() + ": the object is destroyed or not set");
    }
    auto& binding = Add<T>(detail::DiKind::Existing);
    binding.weakObject = std::shared_ptr<T>(owner, object.Raw());
    binding.weakManaged = owner.get();
    return Registration<T>(binding).AsSelf();
}

template <class T>
Registration<T> ContainerBuilder::RegisterExisting(std::shared_ptr<T> object) {
    if (object == nullptr) {
        throw Error("Can't register a null " + TypeName<T>());
    }
    auto& binding = Add<T>(detail::DiKind::Existing);
    const Managed* managed = detail::DiAsManaged(object.get());
    binding.instance = {std::move(object), managed};
    return Registration<T>(binding).AsSelf();
}

template <class T>
Registration<T> ContainerBuilder::RegisterInstance(std::shared_ptr<T> object) {
    if (object == nullptr) {
        throw Error("Can't register a null " + TypeName<T>());
    }
    auto& binding = Add<T>(detail::DiKind::Instance);
    const Managed* managed = detail::DiAsManaged(object.get());
    binding.instance = {std::move(object), managed};
    return Registration<T>(binding).AsSelf();
}

}  // namespace eng
