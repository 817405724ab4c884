#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace eng {
class EdgeCollider;
class LineRenderer;
}  // namespace eng

namespace lv {

/// A drawing sample on its own: each stroke of the pointer becomes a new line object, with an edge collider when
/// asked; earlier lines stay.
class DrawLineSystem final : public eng::Component {
public:
    enum class drawStyle { DrawWithCollider = 0, DrawWithOutCollider = 1 };  // NOLINT: the authored name

    void Describe(eng::Fields& fields) override;
    void Update() override;

    drawStyle DrawStyle = drawStyle::DrawWithCollider;
    eng::ContentRef DrawPrefabs;
    eng::Color LineColor{0.2f, 0.21f, 0.3f, 1};
    float StrokeWidth = 0.4f;

private:
    void BeginStroke(eng::Vec2 point);
    void ContinueStroke(eng::Vec2 point);

    eng::Ref<eng::GameObject> currentLine;
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::EdgeCollider> edgeCollider;
    std::vector<eng::Vec2> touchPositions;
    bool drawWithCollider = true;
};

/// Keeps its object under the pointer.
class MouseFollow final : public eng::Component {
public:
    void Update() override;
};

/// Leaves a slash behind the pointer while it is held: each stroke makes a new trail object that follows it.
class SlashLine final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Update() override;

    eng::ContentRef trail;
    eng::Color LineColor{1, 1, 1, 1};
    float StrokeWidth = 0.4f;

private:
    eng::Ref<eng::GameObject> theTrail;
};

/// The pointer in world space through the scene's main camera; false when there is no camera.
bool PointerInWorld(eng::Engine& engine, eng::Vec2& world);

}  // namespace lv

template <>
struct eng::EnumNames<lv::DrawLineSystem::drawStyle> {
    static constexpr std::array values{
        std::pair{lv::DrawLineSystem::drawStyle::DrawWithCollider, "DrawWithCollider"},
        std::pair{lv::DrawLineSystem::drawStyle::DrawWithOutCollider, "DrawWithOutCollider"}};
};
