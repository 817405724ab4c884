#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace eng {

/// A collision that began in the last step, as seen from one of its two colliders. It holds references only, so
/// it stays safe to read when a handler destroys either side.
struct Collision {
    Ref<Collider> ownCollider;      // the receiving side's collider
    Ref<Collider> other;            // the collider it touched
    Ref<Rigidbody> otherRigidbody;  // null when the other collider has no rigidbody
    std::vector<Vec2> points;       // world points of contact, one or two
    Vec2 normal;                    // unit, pointing from the other collider toward this one
    Vec2 relativeVelocity;          // this side's velocity minus the other's at the first point, before the step

    /// The other collider's object; raises `DestroyedError` once it is gone.
    [[nodiscard]] GameObject& OtherObject() const { return other->Object(); }
    /// The other object's tag; empty once it is gone.
    [[nodiscard]] std::string OtherTag() const {
        auto* collider = other.Get();
        return collider != nullptr ? collider->Object().Tag() : std::string();
    }
    [[nodiscard]] bool CompareOtherTag(std::string_view tag) const {
        auto* collider = other.Get();
        return collider != nullptr && collider->Object().CompareTag(tag);
    }
};

}  // namespace eng
