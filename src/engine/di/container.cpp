/*
 * Finds registrations by walking from the asking scope towards its root, then has the scope that
 * owns each one supply the object through Acquire. Acquire constructs a singleton once, stores it,
 * notes it in _created and injects it; Dispose later goes through _created backwards. Thread-local
 * lists beside the scopes hold the parent overrides and the singletons under construction, from
 * which cycle messages are made.
 */
#include "engine/di/container.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// The id tells apart overrides made by one scope. The raw pointer is only compared, never
// followed: while the scope's destructor runs, the weak pointer can no longer be locked.
struct OverrideEntry {
    uint64_t id;
    std::weak_ptr<Container> scope;
    const Container* raw;
};
// The parent overrides in force on this thread, oldest first. A scope removes its own when it is disposed, so
// nothing outlives the scopes that made them.
thread_local std::vector<OverrideEntry> t_overrides;
thread_local uint64_t t_nextOverride = 1;

// The singletons being constructed on this thread, outermost first: the chain that a cycle names.
thread_local std::vector<const detail::DiBinding*> t_constructing;

// Marks a binding as under construction while its recipe runs. The destructor also runs when the
// recipe throws, so a later request can try again.
class ConstructionGuard {
public:
    explicit ConstructionGuard(detail::DiBinding& binding) : _binding(binding) {
        _binding.building = true;
        t_constructing.push_back(&binding);
    }
    ConstructionGuard(const ConstructionGuard&) = delete;
    ConstructionGuard& operator=(const ConstructionGuard&) = delete;
    ~ConstructionGuard() {
        _binding.building = false;
        t_constructing.pop_back();
    }

private:
    detail::DiBinding& _binding;
};

// With X, A and B under construction and B asking for A, the chain starts at A and reads A -> B ->
// A; X is left out since it isn't part of the cycle.
std::string CycleMessage(const detail::DiBinding& binding) {
    std::string chain;
    auto first = std::find(t_constructing.begin(), t_constructing.end(), &binding);
    for (auto it = first; it != t_constructing.end(); ++it) {
        chain += (*it)->name + " -> ";
    }
    return "Can't resolve " + binding.name + ": its construction asks for itself (" + chain + binding.name + ")";
}

}  // namespace

Container::~Container() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        LogError("Disposing a scope failed: {}", error.what());
    }
}

void Container::ThrowMissing(NameOf name) {
    throw ResolveError("Can't resolve " + name());
}

// Nested failures read from the inside out: Can't resolve C, needed by B, needed by A. A cycle
// passes unchanged because its message already names the chain.
void Container::ThrowNeededBy(const ResolveError& error, std::string_view who) {
    if (error.IsCycle()) {
        throw error;
    }
    throw ResolveError(std::string(error.what()) + ", needed by " + std::string(who));
}

std::shared_ptr<Container> Container::CheckedSelf(NameOf name) {
    if (_disposed) {
        throw ResolveError("Can't resolve " + name() + ": the scope was disposed");
    }
    return shared_from_this();
}

// Null means a root, which ends the walk; _hasParent keeps a child whose parent is gone from
// passing for one.
std::shared_ptr<Container> Container::CheckedParent(NameOf name) const {
    if (!_hasParent) {
        return nullptr;
    }
    auto parent = _parent.lock();
    if (parent == nullptr || parent->_disposed) {
        throw ResolveError("Can't resolve " + name() + ": the parent scope was disposed");
    }
    return parent;
}

// The parent is checked only when the nearer scope lacks the type, so a scope's own registrations
// are found even after its parent was disposed.
std::optional<Container::Found> Container::FindLast(std::type_index type, NameOf name) {
    for (auto scope = CheckedSelf(name); scope != nullptr; scope = scope->CheckedParent(name)) {
        auto found = scope->_index.find(type);
        if (found != scope->_index.end() && !found->second.empty()) {
            return Found{scope, found->second.back()};
        }
    }
    return std::nullopt;
}

// Collects the whole chain first, so a disposed parent raises even if this scope has matches. The
// chain is then read backwards: a root with a and b and a child with c give a, b, c.
std::vector<Container::Found> Container::FindAll(std::type_index type, NameOf name) {
    std::vector<std::shared_ptr<Container>> chain;
    for (auto scope = CheckedSelf(name); scope != nullptr; scope = scope->CheckedParent(name)) {
        chain.push_back(scope);
    }
    std::vector<Found> all;
    for (auto scope = chain.rbegin(); scope != chain.rend(); ++scope) {
        auto found = (*scope)->_index.find(type);
        if (found != (*scope)->_index.end()) {
            for (const auto& entry : found->second) {
                all.push_back(Found{*scope, entry});
            }
        }
    }
    return all;
}

detail::DiInstance Container::Acquire(detail::DiBinding& binding) {
    if (_disposed) {
        throw ResolveError("Can't resolve " + binding.name + ": the scope was disposed");
    }
    if (binding.kind != detail::DiKind::Singleton) {
        detail::DiInstance held = binding.instance;
        if (held.object == nullptr) {
            held = {binding.weakObject.lock(), binding.weakManaged};
        }
        if (held.object == nullptr || (held.managed != nullptr && held.managed->IsDestroyed())) {
            throw DestroyedError("Registered " + binding.name + " was destroyed");
        }
        return held;
    }
    if (binding.instance.object != nullptr) {
        return binding.instance;
    }
    if (binding.building) {
        throw ResolveError(CycleMessage(binding), true);
    }
    detail::DiInstance made;
    try {
        // The guard ends before injection, so asking for this binding again is a cycle only during
        // its construction.
        ConstructionGuard guard(binding);
        made = binding.create(*this);
    } catch (const ResolveError& error) {
        ThrowNeededBy(error, binding.name);
    }
    // Stored before injection, so that services injecting each other get this one object.
    binding.instance = made;
    // Added after construction, so singletons first made for its constructor arguments stand
    // earlier in the list and are disposed after it.
    _created.push_back(&binding);
    if (binding.inject != nullptr) {
        try {
            Injector injector(*this);
            binding.inject(made.object.get(), injector);
        } catch (...) {
            // Half injected: never hand it out again; the next request starts afresh.
            binding.instance = {};
            // Searched for rather than popped, because the injection may have added other
            // singletons behind it.
            std::erase(_created, &binding);
            try {
                throw;
            } catch (const ResolveError& error) {
                ThrowNeededBy(error, binding.name);
            }
        }
    }
    return made;
}

void Container::InjectExistingObjects() {
    for (auto& binding : _bindings) {
        if (binding->kind != detail::DiKind::Existing || binding->inject == nullptr) {
            continue;
        }
        auto instance = Acquire(*binding);
        Injector injector(*this);
        try {
            binding->inject(instance.object.get(), injector);
        } catch (const ResolveError& error) {
            ThrowNeededBy(error, binding->name);
        }
    }
}

void Container::InjectHierarchy(GameObject& root) {
    for (auto& component : root.GetComponentsInChildren<Component>(true)) {
        if (auto alive = component.Get()) {
            Inject(*alive);
        }
    }
}

void Container::StartEntryPoints() {
    if (_disposed) {
        throw Error("Can't start the entry points of a disposed scope");
    }
    if (_started) {
        throw Error("The scope's entry points were already started");
    }
    // Set before the loop, so a failed start can't be repeated and run earlier entry points twice.
    _started = true;
    auto self = shared_from_this();
    for (auto& binding : _bindings) {
        if (!binding->entryPoint) {
            continue;
        }
        auto instance = Acquire(*binding);  // held through the start: the entry point may dispose the scope
        if (binding->start != nullptr) {
            binding->start(instance.object.get());
        }
        if (binding->startAsync != nullptr && !_disposed) {
            auto task = binding->startAsync(instance.object.get(), _cancellation.Token());
            // A start still running keeps its entry point, even once the scope is gone.
            task.Then([keep = instance.object] {});
            task.Forget();
        }
        // The entry point may have disposed the scope; the next Acquire would then raise, so the
        // loop ends quietly.
        if (_disposed) {
            return;
        }
    }
}

Subscription Container::OverrideParent() {
    if (_disposed) {
        throw Error("A disposed scope can't become the parent of new scopes");
    }
    uint64_t id = t_nextOverride++;
    t_overrides.push_back({id, weak_from_this(), this});
    // Removal goes by id, so subscriptions may end in any order: with 1, 2 and 3 in force, ending
    // 2 leaves 3 the newest.
    return Subscription(
        [id] { std::erase_if(t_overrides, [id](const OverrideEntry& entry) { return entry.id == id; }); });
}

std::shared_ptr<Container> Container::OverriddenParent() {
    return t_overrides.empty() ? nullptr : t_overrides.back().scope.lock();
}

void Container::Dispose() {
    if (_disposed) {
        return;
    }
    // Set first, so that during the disposal below a nested Dispose returns at once and a service
    // resolving from this scope gets an error, not a new singleton.
    _disposed = true;
    std::erase_if(t_overrides, [this](const OverrideEntry& entry) { return entry.raw == this; });
    _cancellation.Cancel();

    std::exception_ptr first;
    // Disposal is a full pass of its own before the scope releases its singletons, so a service
    // can still use the others while it is disposed.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        if ((*it)->dispose == nullptr || (*it)->instance.object == nullptr) {
            continue;
        }
        try {
            (*it)->dispose((*it)->instance.object.get());
        } catch (...) {
            if (first == nullptr) {
                first = std::current_exception();
            }
        }
    }
    while (!_created.empty()) {
        // Moved out so that the scope's hold ends with the iteration, after the entry has left the
        // list.
        auto released = std::move(_created.back()->instance);
        _created.back()->instance = {};
        _created.pop_back();
    }
    // What the other registrations hold goes too, newest first; a registration being constructed right now
    // keeps its recipe until it returns.
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
        auto released = std::move((*it)->instance);
        (*it)->instance = {};
        (*it)->weakObject.reset();
        if (!(*it)->building) {
            (*it)->create = nullptr;
        }
    }
    if (first != nullptr) {
        std::rethrow_exception(first);
    }
}

}  // namespace eng
