/*
 * Samples the pointer once per frame and builds a stroke whose fixed points keep a minimum spacing
 * and stay out of the masked colliders. Update may start a line, then slides along an obstacle or
 * draws freely depending on where the touch is, and handles a release last. Both drawing paths
 * treat the last list entry as a moving tail and the one before it as the last fixed point.
 */
#include "drawing/mouse_drawing.h"

#include "engine/device/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"

namespace lv {

using eng::Vec2;

void MouseDrawing::Describe(eng::Fields& fields) {
    fields.Add("maxPointsDistance", _maxPointsDistance);
    fields.Add("activated", _activated);
    fields.Add("onLineStarted", _onLineStarted);
    fields.Add("onLineFinished", _onLineFinished);
    fields.Add("activeCamera", _activeCamera);
    fields.Add("panel", _panel);
    fields.Add("layerMask", _layerMask);
    fields.Add("collisionRadius", _collisionRadius);
}

void MouseDrawing::Awake() {
    _activated
        .SubscribeChanges([this](const bool& active) {
            // A line ended this way finishes with however many points it has, even none, so
            // listeners must check the size. The release path asks for at least three.
            if (!active && _lineStarted) {
                _lineStarted = false;
                _onLineFinished.Invoke();
            }
        })
        .AddTo(*this);
}

int MouseDrawing::Mask() const {
    return _layerMask ? _layerMask->Mask() : 0;
}

Vec2 MouseDrawing::TouchPosition() const {
    auto& input = GetEngine().GetModule<eng::Input>();
    return _activeCamera->ScreenToWorld(input.PointerPosition());
}

void MouseDrawing::ClearLine() {
    // The list is emptied before the event, so listeners that read it see no points. The line
    // itself goes on, and the next free touch becomes its first point.
    _points.clear();
    _onReset.OnNext();
}

bool MouseDrawing::HasCollisions(Vec2 position) const {
    return static_cast<bool>(GetEngine().GetModule<eng::Physics>().OverlapCircle(position, _collisionRadius, Mask()));
}

bool MouseDrawing::HasCollisions(Vec2 start, Vec2 end) const {
    Vec2 delta = end - start;
    return GetEngine()
        .GetModule<eng::Physics>()
        .CircleCast(start, _collisionRadius, delta.Normalized(), delta.Length(), Mask())
        .has_value();
}

void MouseDrawing::AppendPoint(Vec2 point) {
    _points.push_back(point);
    _onPointAdded.OnNext(point);
}

void MouseDrawing::Update() {
    if (!_panel || !_activeCamera || !_activated.Value()) {
        return;
    }
    auto& input = GetEngine().GetModule<eng::Input>();
    bool held = input.PointerHeld();
    bool released = input.PointerReleased();
    Vec2 touch = TouchPosition();
    bool inside = HasCollisions(touch);

    // A line cannot start inside an obstacle. The old points are dropped only here, so a finished
    // stroke stays readable until the next one starts.
    if (_panel->GetTouch() && !_lineStarted && !inside) {
        _points.clear();
        _lineStarted = true;
        _onLineStarted.Invoke();
    }
    // Sliding compares against the segment before the tail and reads index n - 3, hence the three
    // points.
    if (inside && _lineStarted && held && _points.size() >= 3) {
        Slide(touch);
    }
    if (_lineStarted && held && !inside) {
        DrawFreely(touch);
    }
    if (released) {
        Release(touch, inside);
    }
}

void MouseDrawing::Slide(Vec2 touch) {
    size_t n = _points.size();
    auto& physics = GetEngine().GetModule<eng::Physics>();
    Vec2 last = _points[n - 2];
    Vec2 d = Distance(last, touch) <= 0.00001f ? Vec2{} : (touch - last).Normalized();
    auto tryCandidate = [&]() -> std::optional<Vec2> {
        auto first = physics.RayCast(last, d, 0.5f, Mask());
        if (!first) {
            return std::nullopt;
        }
        // The tangent is the face normal turned by a quarter: normal (0, 1) gives (1, 0). From
        // last = (0, 0) with d = (0.6, -0.8), the projection puts s at (0.6, 0), and the second
        // ray looks from there towards the finger for the face.
        Vec2 tangent{first->normal.y, -first->normal.x};
        Vec2 s = last + tangent * (d.Dot(tangent) / tangent.Dot(tangent));
        auto second = physics.RayCast(s, touch - s, 0.5f, Mask());
        if (!second) {
            return std::nullopt;
        }
        // The extra tenth of the radius lifts the point off the face, so that the collision test
        // below does not hit the face it slides along.
        Vec2 candidate = second->point + second->normal * (_collisionRadius * 1.1f);
        // The dot product rejects turning back: after a segment heading along (1, 0), a step of
        // (-0.2, 0.1) gives a negative value and is refused.
        if (HasCollisions(candidate, last) || Distance(last, candidate) <= _maxPointsDistance ||
            (candidate - last).Dot(last - _points[n - 3]) <= 0) {
            return std::nullopt;
        }
        return candidate;
    };
    if (auto candidate = tryCandidate()) {
        // The tail is fixed at the candidate, and the appended copy becomes the new tail.
        _points[n - 1] = *candidate;
        AppendPoint(*candidate);
    }
    _lineBlocked.SetValue(true);
}

void MouseDrawing::DrawFreely(Vec2 touch) {
    size_t n = _points.size();
    if (n == 0) {
        AppendPoint(touch);
        return;
    }
    if (n == 1) {
        if (Distance(_points[0], touch) >= _maxPointsDistance) {
            AppendPoint(touch);
        }
        return;
    }
    // The tail follows the finger even when blocked; only fixing it is withheld. With a spacing of
    // 0.1 and the last fixed point at (0, 0), a touch at (0.06, 0) just moves the tail, while
    // (0.12, 0) fixes it there and adds a copy as the next tail.
    _points[n - 1] = touch;
    bool blocked = HasCollisions(_points[n - 1], _points[n - 2]);
    _lineBlocked.SetValue(blocked);
    if (!blocked && Distance(_points[n - 2], _points[n - 1]) >= _maxPointsDistance) {
        AppendPoint(touch);
    }
}

void MouseDrawing::Release(Vec2 touch, bool inside) {
    size_t n = _points.size();
    // The started flag matters because earlier points stay in the list: without it, a later
    // release with no line in progress would finish the old stroke again.
    if (n >= 3 && _lineStarted) {
        _lineStarted = false;
        if (!inside && !HasCollisions(_points[n - 1], _points[n - 2])) {
            _onPointAdded.OnNext(touch);
        }
        _onLineFinished.Invoke();
        return;
    }
    _lineStarted = false;
}

}  // namespace lv
