/*
 * Stores the pose relative to the parent and builds the world matrix lazily. Setters mark the
 * whole subtree dirty, and the next read recomputes through the parents and caches the result.
 */
#include "engine/scene/transform.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace eng {

void Transform::SetLocalPosition(Vec2 position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec2 scale) {
    _localScale = scale;
    MarkDirty();
}

void Transform::MarkDirty() {
    _dirty = true;
    ++_version;
    // Descends even when already dirty, since each child's version must also change for those
    // comparing it.
    for (auto& child : _owner->Children()) {
        child->GetTransform().MarkDirty();
    }
}

uint64_t Transform::Version() const {
    return _version;
}

const Matrix2D& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        Matrix2D local = Matrix2D::Trs(_localPosition, _localRotation, _localScale);
        if (auto* parent = _owner->Parent()) {
            // Recurses upward, refreshing dirty ancestors first; the parent matrix goes on the
            // left so the local transform applies before it.
            _world = parent->GetTransform().LocalToWorldMatrix() * local;
        } else {
            _world = local;
        }
        _dirty = false;
    }
    return _world;
}

float Transform::Rotation() const {
    float rotation = _localRotation;
    for (auto* parent = _owner->Parent(); parent != nullptr; parent = parent->Parent()) {
        rotation += parent->GetTransform()._localRotation;
    }
    return rotation;
}

Vec2 Transform::LossyScale() const {
    const Matrix2D& m = LocalToWorldMatrix();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    // The lengths lose the sign, and a negative determinant reveals a mirror but not its axis, so
    // x takes it: a local scale of (1, -1) reads as (-1, 1).
    if (m.Determinant() < 0) {
        sx = -sx;
    }
    return {sx, sy};
}

void Transform::SetPosition(Vec2 position) {
    if (auto* parent = _owner->Parent()) {
        SetLocalPosition(parent->GetTransform().InverseTransformPoint(position));
    } else {
        SetLocalPosition(position);
    }
}

void Transform::SetRotation(float degrees) {
    float parentRotation = 0;
    if (auto* parent = _owner->Parent()) {
        parentRotation = parent->GetTransform().Rotation();
    }
    // With a parent at 30 degrees, asking for 90 stores 60.
    SetLocalRotation(degrees - parentRotation);
}

}  // namespace eng
