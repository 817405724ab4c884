#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

namespace eng {
class UiImage;
}

namespace lv {

/// A pencil picture under the finger while a line is drawn; `StartDraw` and `EndDraw` are bound in the scene to the
/// capture's line start and finish.
class PencilUI final : public eng::Component, public eng::IHasActions {
public:
    void Describe(eng::Fields& fields) override;
    void DescribeActions(eng::Actions& actions) override;
    void Update() override;

    void StartDraw();
    void EndDraw();

private:
    void FollowPointer();

    eng::Ref<eng::UiImage> _pencil;
};

}  // namespace lv
