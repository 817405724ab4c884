/*
 * Turns pointer events into a held state and one-frame flags, which LateUpdate clears once the
 * frame's updates are over.
 */
#include "drawing/touch_panel.h"

namespace lv {

void TouchPanel::DescribeActions(eng::Actions& actions) {
    actions.Add("TouchDown", [this] { TouchDown(); });
    actions.Add("TouchUp", [this] { TouchUp(); });
}

void TouchPanel::TouchDown() {
    if (_touchDown) {
        return;
    }
    _touchDown = true;
    _touchDownThisFrame = true;
}

void TouchPanel::TouchUp() {
    if (!_touchDown) {
        return;
    }
    // A press and release before the same LateUpdate leaves both frame flags set.
    _touchUpThisFrame = true;
    _touchDown = false;
}

void TouchPanel::LateUpdate() {
    _touchDownThisFrame = false;
    _touchUpThisFrame = false;
}

}  // namespace lv
