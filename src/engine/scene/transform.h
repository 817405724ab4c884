#pragma once

#include "engine/core/math.h"

namespace eng {

class GameObject;

/// Position, rotation (degrees, counter-clockwise) and scale of an object relative to its parent. A scale of -1
/// on one axis is a mirror (a half turn about the other axis in 3D). `z` orders drawing and does not move.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] Vec2 LocalPosition() const { return _localPosition; }
    [[nodiscard]] float LocalRotation() const { return _localRotation; }
    [[nodiscard]] Vec2 LocalScale() const { return _localScale; }
    [[nodiscard]] float Z() const { return _z; }
    void SetLocalPosition(Vec2 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 scale);
    void SetZ(float z) { _z = z; }

    [[nodiscard]] Vec2 Position() const { return LocalToWorldMatrix().Apply({}); }
    /// World rotation in degrees: the sum of the rotations up the hierarchy (mirrors aside).
    [[nodiscard]] float Rotation() const;
    [[nodiscard]] Vec2 LossyScale() const;
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);

    [[nodiscard]] const Matrix2D& LocalToWorldMatrix() const;
    [[nodiscard]] Matrix2D WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    [[nodiscard]] Vec2 TransformPoint(Vec2 local) const { return LocalToWorldMatrix().Apply(local); }
    [[nodiscard]] Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocalMatrix().Apply(world); }
    [[nodiscard]] Vec2 TransformDirection(Vec2 local) const { return LocalToWorldMatrix().ApplyVector(local); }
    /// The object's +x and +y axes in world space, unit length.
    [[nodiscard]] Vec2 Right() const { return TransformDirection({1, 0}).Normalized(); }
    [[nodiscard]] Vec2 Up() const { return TransformDirection({0, 1}).Normalized(); }

    [[nodiscard]] GameObject& Object() const { return *_owner; }
    /// Bumped on every change of this transform or one above it; renderers and bodies compare it.
    [[nodiscard]] uint64_t Version() const;

private:
    friend class GameObject;
    void MarkDirty();

    GameObject* _owner;  // the object that holds this transform as a member
    Vec2 _localPosition{};
    float _localRotation = 0;
    Vec2 _localScale{1, 1};
    float _z = 0;
    mutable Matrix2D _world{};
    mutable bool _dirty = true;
    uint64_t _version = 1;
};

}  // namespace eng
