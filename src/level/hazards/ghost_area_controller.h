#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace lv {

/// Sizes a round area, drawn as a unit circle, to its radius.
class GhostAreaController final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void OnEnable() override;

    [[nodiscard]] float Radius() const { return _radius; }

private:
    eng::Ref<eng::GameObject> _area;
    float _radius = 2;                       // world units
    eng::Color _editorColor{0, 0, 0, 0.3f};  // how the level editor outlines it
};

}  // namespace lv
