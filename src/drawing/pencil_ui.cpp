/*
 * Shows or hides the pencil image through two named actions and, while it is active, places it at
 * the pointer every frame.
 */
#include "drawing/pencil_ui.h"

#include "engine/device/input.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

namespace lv {

using eng::Vec2;

void PencilUI::Describe(eng::Fields& fields) {
    fields.Add("pencil", _pencil);
}

void PencilUI::DescribeActions(eng::Actions& actions) {
    actions.Add("StartDraw", [this] { StartDraw(); });
    actions.Add("EndDraw", [this] { EndDraw(); });
}

void PencilUI::StartDraw() {
    _pencil->Object().SetActive(true);
    // Placing it at once keeps the image from showing at its old spot before the next update.
    FollowPointer();
}

void PencilUI::EndDraw() {
    _pencil->Object().SetActive(false);
    FollowPointer();
}

void PencilUI::Update() {
    if (_pencil && _pencil->Object().ActiveInHierarchy()) {
        FollowPointer();
    }
}

void PencilUI::FollowPointer() {
    auto& object = _pencil->Object();
    auto* parent = object.Parent();
    if (parent == nullptr) {
        return;
    }
    // A local position is relative to the parent, so the parent's rectangle converts the screen
    // point. Without a parent or a rectangle the image stays where it is.
    auto area = parent->GetComponent<eng::RectTransform>();
    if (!area) {
        return;
    }
    Vec2 pointer = GetEngine().GetModule<eng::Input>().PointerPosition();
    object.GetTransform().SetLocalPosition(area->ScreenToLocal(pointer));
}

}  // namespace lv
