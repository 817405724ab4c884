#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

namespace lv {

/// The touch surface of a level or editor scene. Its UI element's pointer-down and pointer-up events are bound to
/// `TouchDown` and `TouchUp` in the scene; it only remembers whether the pointer is held and whether it went down
/// or up in this frame. Both frame flags last exactly one frame.
class TouchPanel final : public eng::Component, public eng::IHasActions {
public:
    void DescribeActions(eng::Actions& actions) override;
    void LateUpdate() override;

    /// Ignored while already held.
    void TouchDown();
    /// Only while held.
    void TouchUp();

    [[nodiscard]] bool GetTouch() const { return _touchDown; }
    [[nodiscard]] bool GetTouchDown() const { return _touchDownThisFrame; }
    [[nodiscard]] bool GetTouchUp() const { return _touchUpThisFrame; }

private:
    bool _touchDown = false;
    bool _touchDownThisFrame = false;
    bool _touchUpThisFrame = false;
};

}  // namespace lv
