#pragma once

#include "engine/scene/component.h"

namespace eng {
class Camera;
}

namespace lv {

/// Sets the application's target frame rate when its object starts.
class FPSSetup final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("targetFps", _targetFps); }
    void Start() override;

private:
    int _targetFps = 60;
};

/// Keeps the visible half-width of the camera on its object at `width` world units on every screen shape: the
/// orthographic size is the width over the aspect ratio, set at start and then every frame.
class CameraViewSetup final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("width", _width); }
    void Awake() override;
    void Start() override { Apply(); }
    void Update() override { Apply(); }

    /// The orthographic size for a half-width and an aspect ratio (width over height).
    static float OrthographicSize(float width, float aspect) { return width / aspect; }

private:
    void Apply();

    float _width = 5;  // world units, never negative
    eng::Ref<eng::Camera> _camera;
};

}  // namespace lv
