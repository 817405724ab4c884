/*
 * Turns the collected registrations into a live scope: indexes each one under the types it answers
 * to, hands their ownership to the scope, then injects the existing objects.
 */
#include "engine/di/container_builder.h"

#include <utility>

namespace eng {

std::shared_ptr<Container> ContainerBuilder::Build() {
    if (_built) {
        throw Error("This container builder was already built");
    }
    _built = true;
    if (_parent != nullptr && _parent->IsDisposed()) {
        throw Error("Can't build a scope under a disposed scope");
    }
    auto container = std::make_shared<Container>(Container::Key{});
    container->_hasParent = _parent != nullptr;
    container->_parent = std::exchange(_parent, nullptr);
    for (auto& binding : _bindings) {
        if (binding->answersTo.empty()) {
            binding->answersTo.push_back(binding->self);
        }
        for (const auto& [type, cast] : binding->answersTo) {
            // The raw pointer stays good when the vector is moved below, because each binding has
            // its own heap allocation.
            container->_index[type].push_back({binding.get(), cast});
        }
    }
    container->_bindings = std::move(_bindings);
    container->InjectExistingObjects();  // on failure the container goes, disposing what it made
    return container;
}

}  // namespace eng
