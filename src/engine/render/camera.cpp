/*
 * Converts between world, screen and viewport positions and keeps the camera registered with the
 * graphics module while it is enabled. The conversions rest on WorldToScreenMatrix, which is built
 * anew from the pixel rectangle, the size and the transform on each call, so there is no cached
 * state to refresh. Screen positions count from the view's own top-left corner; whoever draws adds
 * the place of the view within its target.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

void Camera::Describe(Fields& fields) {
    fields.Add("orthographicSize", _orthographicSize);
    fields.Add("backgroundColor", _backgroundColor);
    fields.Add("depth", _depth);
    fields.Add("cullingMask", _cullingMask);
    fields.Add("clearBackground", _clearBackground);
}

Graphics* Camera::FindGraphics() const {
    return GetEngine().FindModule<Graphics>();
}

void Camera::OnEnable() {
    if (auto* graphics = FindGraphics()) {
        graphics->AddCamera(Ref<Camera>::To(*this));
    }
}

void Camera::OnDisable() {
    if (auto* graphics = FindGraphics()) {
        graphics->RemoveCamera(*this);
    }
}

void Camera::SetOrthographicSize(float size) {
    // Zero would make the pixel scale a division by zero, so an unusable size is ignored and the
    // former one stays.
    if (std::isfinite(size) && size > 0) {
        _orthographicSize = size;
    }
}

bool Camera::SeesLayer(int layer) const {
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined. A mask of 5 sees layers 0 and 2.
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(_cullingMask) & (1u << layer)) != 0;
}

Rect Camera::PixelRect() const {
    if (_target != nullptr) {
        return {0, 0, static_cast<float>(_target->Width()), static_cast<float>(_target->Height())};
    }
    if (auto* graphics = FindGraphics()) {
        return graphics->GetDisplay().GameArea();
    }
    // Without a graphics module a fixed portrait area keeps the conversions usable.
    return {0, 0, 540, 960};
}

float Camera::Aspect() const {
    Rect rect = PixelRect();
    return rect.height > 0 ? rect.width / rect.height : 1.f;
}

float Camera::PixelsPerUnit() const {
    // A view 960 pixels high with size 5 shows 10 units, at 96 pixels each.
    return PixelRect().height / (2 * _orthographicSize);
}

Matrix2D Camera::WorldToScreenMatrix() const {
    Rect rect = PixelRect();
    float scale = rect.height / (2 * _orthographicSize);
    const Transform& transform = GetTransform();
    // The inverse takes world positions into the camera's own frame; the scale is fixed at 1 so
    // that the object's scale cannot zoom the view.
    Matrix2D view = Matrix2D::Trs(transform.Position(), transform.Rotation(), {1, 1}).Inverse();
    // The negative scale turns y downwards and the offset puts the camera in the middle. With a
    // 540 by 960 view, size 5 and the camera unturned at the origin, world (1, 2) lands on (366,
    // 288).
    return Matrix2D{scale, 0, 0, -scale, rect.width / 2, rect.height / 2} * view;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    return WorldToScreenMatrix().Apply(world);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    return WorldToScreenMatrix().Inverse().Apply(screen);
}

Vec2 Camera::ViewportToWorld(Vec2 viewport) const {
    Rect rect = PixelRect();
    return ScreenToWorld({viewport.x * rect.width, viewport.y * rect.height});
}

Vec2 Camera::WorldToViewport(Vec2 world) const {
    Rect rect = PixelRect();
    Vec2 screen = WorldToScreen(world);
    return {rect.width > 0 ? screen.x / rect.width : 0, rect.height > 0 ? screen.y / rect.height : 0};
}

Rect Camera::VisibleWorldRect() const {
    Rect rect = PixelRect();
    // All four corners are needed, since in a turned view any of them can be the outermost.
    Vec2 corners[4] = {ScreenToWorld({0, 0}), ScreenToWorld({rect.width, 0}), ScreenToWorld({rect.width, rect.height}),
                       ScreenToWorld({0, rect.height})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (auto& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Camera::Render() {
    if (auto* graphics = FindGraphics()) {
        graphics->RenderCamera(*this);
    }
}

}  // namespace eng
