#pragma once

#include <vector>

#include "core/helpers/layer_mask.h"
#include "drawing/touch_panel.h"
#include "engine/content/asset.h"
#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_event.h"

namespace eng {
class Camera;
class Collider;
}  // namespace eng

namespace lv {

/// The line capture of a level or editor scene. While activated it samples the pointer every frame, keeps the
/// stroke out of obstacles (colliders on the layers of its mask), lets it slide along an obstacle's face when the
/// finger pushes into it, and reports the stroke through its events. It knows no rules.
///
/// The stroke: while a line of two or more points is in progress, `Points()[0 .. n-2]` are fixed, at least the
/// spacing apart, and `Points()[n-1]` is the live tail on the finger. `OnPointAdded` is raised once a new point is
/// in the list (it then stands at `n - 2`), and once more at a release, with the release position and no new point.
class MouseDrawing final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void Update() override;

    [[nodiscard]] const std::vector<eng::Vec2>& Points() const { return _points; }
    [[nodiscard]] const eng::IObservable<>& OnLineStarted() const { return _onLineStarted.AsObservable(); }
    /// A release with at least 3 points, or `Deactivate` during a line.
    [[nodiscard]] const eng::IObservable<>& OnLineFinished() const { return _onLineFinished.AsObservable(); }
    [[nodiscard]] const eng::IObservable<eng::Vec2>& OnPointAdded() const { return _onPointAdded; }
    [[nodiscard]] const eng::IObservable<>& OnReset() const { return _onReset; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<bool>& Activated() const { return _activated; }
    /// True while the finger cannot be joined to the line: the last segment crosses an obstacle, or the finger is
    /// inside one.
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<bool>& IsBlocked() const { return _lineBlocked; }

    /// The pointer in world space, through the capture's camera.
    [[nodiscard]] eng::Vec2 TouchPosition() const;
    void Activate() { _activated.SetValue(true); }
    /// Finishes a line in progress.
    void Deactivate() { _activated.SetValue(false); }
    /// Empties the points without ending the line in progress.
    void ClearLine();
    [[nodiscard]] bool HasCollisions(eng::Vec2 position) const;
    [[nodiscard]] bool HasCollisions(eng::Vec2 start, eng::Vec2 end) const;

    void SetCamera(eng::Ref<eng::Camera> camera) { _activeCamera = std::move(camera); }
    void SetPanel(eng::Ref<TouchPanel> panel) { _panel = std::move(panel); }
    void SetLayerMask(eng::Asset<ScriptableLayerMask> mask) { _layerMask = std::move(mask); }

private:
    [[nodiscard]] int Mask() const;
    void Slide(eng::Vec2 touch);
    void DrawFreely(eng::Vec2 touch);
    void Release(eng::Vec2 touch, bool inside);
    void AppendPoint(eng::Vec2 point);

    float _maxPointsDistance = 0.1f;
    eng::ReactiveProperty<bool> _activated{false};
    eng::SceneEvent _onLineStarted;
    eng::SceneEvent _onLineFinished;
    eng::Ref<eng::Camera> _activeCamera;
    eng::Ref<TouchPanel> _panel;
    eng::Asset<ScriptableLayerMask> _layerMask;
    float _collisionRadius = 0.1f;
    std::vector<eng::Vec2> _points;
    eng::Subject<eng::Vec2> _onPointAdded;
    eng::Subject<> _onReset;
    bool _lineStarted = false;
    eng::ReactiveProperty<bool> _lineBlocked{false};
};

}  // namespace lv
