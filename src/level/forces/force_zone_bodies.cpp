/*
 * Tracks the rigidbodies in a zone as pairs of a body and the collider that brought it in.
 * Entering and leaving are reported by collider, but the list is keyed by body, so two colliders
 * on one object yield one entry. Current prunes the list before copying it out, whereas Contains
 * and Size read it unpruned.
 */
#include "level/forces/force_zone_bodies.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace lv {

bool ForceZoneBodies::Add(eng::Collider& collider) {
    auto body = collider.Object().GetComponent<eng::Rigidbody>();
    if (!body || Contains(*body)) {
        return false;
    }
    _entries.push_back({body, eng::Ref<eng::Collider>::To(collider)});
    return true;
}

eng::Ref<eng::Rigidbody> ForceZoneBodies::Remove(eng::Collider& collider) {
    auto body = collider.Object().GetComponent<eng::Rigidbody>();
    if (body) {
        std::erase_if(_entries, [&](const Entry& entry) { return entry.body.Get() == body.Get(); });
    }
    return body;
}

std::vector<eng::Ref<eng::Rigidbody>> ForceZoneBodies::Current(const std::function<void(eng::Rigidbody&)>& left) {
    // The callback runs while erase_if is still compacting the vector, so it must not add to,
    // remove from or query this list. A destroyed body is dropped without a call.
    std::erase_if(_entries, [&left](const Entry& entry) {
        auto* collider = entry.collider.Get();
        bool inside = entry.body && collider != nullptr && collider->IsInWorld();
        if (!inside && entry.body && left) {
            left(*entry.body);
        }
        return !inside;
    });
    std::vector<eng::Ref<eng::Rigidbody>> bodies;
    bodies.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        bodies.push_back(entry.body);
    }
    return bodies;
}

bool ForceZoneBodies::Contains(const eng::Rigidbody& body) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.body.Get() == &body; });
}

}  // namespace lv
