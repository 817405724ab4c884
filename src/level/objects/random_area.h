#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// A rectangle centred on its object, `size` being its half-width and half-height in the object's local space.
/// Other components draw random points from it; it turns, scales and moves with its object.
class RectArea final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;

    /// The corners in world space.
    [[nodiscard]] eng::Vec2 TopLeft() const;
    [[nodiscard]] eng::Vec2 TopRight() const;
    [[nodiscard]] eng::Vec2 BotLeft() const;
    [[nodiscard]] eng::Vec2 BotRight() const;
    /// A uniformly random world point of the rectangle, edges included.
    [[nodiscard]] eng::Vec2 GetRandomPoint() const;

    [[nodiscard]] eng::Vec2 Size() const { return _size; }
    void SetSize(eng::Vec2 size) { _size = size; }

private:
    [[nodiscard]] eng::Vec2 ToWorld(eng::Vec2 local) const;

    eng::Vec2 _size{1, 1};  // half-extents, local units
};

/// Registers the random-point area for scene files.
void RegisterRandomAreaComponents(eng::ComponentRegistry& registry);

}  // namespace lv
