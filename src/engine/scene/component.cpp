/*
 * Links a component to its object through a weak reference, so it never keeps that object alive.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace eng {

Component::~Component() = default;

// The lock ends on return, so the reference is good only while something else owns the object.
GameObject& Component::Object() const {
    auto object = _object.lock();
    if (object == nullptr) {
        throw DestroyedError("Component is not attached to an object");
    }
    return *object;
}

Transform& Component::GetTransform() const {
    return Object().GetTransform();
}

Engine& Component::GetEngine() const {
    return Object().GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before the world is told; without an object, just the flag changes.
    _enabled = enabled;
    if (auto object = _object.lock()) {
        object->GetWorld().OnEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    auto object = _object.lock();
    return _enabled && !_destroyed && object != nullptr && object->ActiveInHierarchy();
}

CancellationToken Component::DestroyToken() {
    if (_destroySource == nullptr) {
        _destroySource = std::make_unique<CancellationSource>();
        // A token first asked for after destruction comes back already cancelled, so waits given
        // it do not linger.
        if (_destroyed) {
            _destroySource->Cancel();
        }
    }
    return _destroySource->Token();
}

}  // namespace eng
