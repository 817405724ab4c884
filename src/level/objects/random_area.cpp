/*
 * Turns points of a rectangle in the object's local space into world points, either its corners or
 * a random point inside. Everything goes through ToWorld when asked for, so results follow the
 * object's current transform and nothing is cached.
 */
#include "level/objects/random_area.h"

#include "core/helpers/math_help.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"

namespace lv {

using eng::Vec2;

void RectArea::Describe(eng::Fields& fields) {
    fields.Add("size", _size);
}

Vec2 RectArea::ToWorld(Vec2 local) const {
    auto world = MathHelp::LocalToWorld(GetTransform(), {local.x, local.y, 0});
    return {world.x, world.y};
}

// Top and left are meant in local space: on an object turned by 180 degrees this corner lies at
// the lower right in the world.
Vec2 RectArea::TopLeft() const {
    return ToWorld({-_size.x, _size.y});
}

Vec2 RectArea::TopRight() const {
    return ToWorld({_size.x, _size.y});
}

Vec2 RectArea::BotLeft() const {
    return ToWorld({-_size.x, -_size.y});
}

Vec2 RectArea::BotRight() const {
    return ToWorld({_size.x, -_size.y});
}

Vec2 RectArea::GetRandomPoint() const {
    auto& random = GetEngine().GetRandom();
    // Drawn locally and transformed afterwards, which keeps the spread even on a turned or
    // stretched object. Each call takes two draws from the engine's shared generator, x first.
    float x = random.Range(-_size.x, _size.x);
    float y = random.Range(-_size.y, _size.y);
    return ToWorld({x, y});
}

void RegisterRandomAreaComponents(eng::ComponentRegistry& registry) {
    registry.Register<RectArea>("RectArea");
}

}  // namespace lv
