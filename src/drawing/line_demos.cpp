/*
 * Three small pointer-driven components: one draws lines from a prefab, one follows the pointer
 * and one drags a trail. Each asks PointerInWorld for the position in its update and does nothing
 * in a frame without a main camera. The line and trail samples create an object on the press and
 * keep a reference to it, which the held frames then extend or move.
 */
#include "drawing/line_demos.h"

#include "engine/content/scene_loader.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"

namespace lv {

using eng::Vec2;

// On false the output is left untouched, so callers must test the result before they read it.
bool PointerInWorld(eng::Engine& engine, Vec2& world) {
    auto camera = engine.GetModule<eng::Graphics>().MainCamera();
    if (!camera) {
        return false;
    }
    world = camera->ScreenToWorld(engine.GetModule<eng::Input>().PointerPosition());
    return true;
}

void DrawLineSystem::Describe(eng::Fields& fields) {
    fields.Add("drawStyle", DrawStyle);
    fields.Add("drawPrefabs", DrawPrefabs);
    fields.Add("lineColor", LineColor);
    fields.Add("strokeWidth", StrokeWidth);
}

void DrawLineSystem::Update() {
    auto& input = GetEngine().GetModule<eng::Input>();
    Vec2 point;
    if (!PointerInWorld(GetEngine(), point)) {
        return;
    }
    if (input.PointerPressed()) {
        BeginStroke(point);
    } else if (input.PointerHeld()) {
        ContinueStroke(point);
    }
}

void DrawLineSystem::BeginStroke(Vec2 point) {
    // The style is latched at the press, so changing it during a stroke affects only the next one.
    drawWithCollider = DrawStyle == drawStyle::DrawWithCollider;
    auto& scene = *Object().GetScene();
    auto line = GetEngine().GetModule<eng::SceneLoader>().Instantiate(DrawPrefabs.key, scene);
    // The prefab's own position and rotation are cleared because world points are handed to the
    // renderer and collider without conversion.
    line->GetTransform().SetPosition({});
    line->GetTransform().SetRotation(0);
    currentLine = eng::Ref<eng::GameObject>::To(*line);
    lineRenderer = line->GetComponent<eng::LineRenderer>();
    touchPositions.clear();
    if (lineRenderer) {
        lineRenderer->SetColor(LineColor);
        lineRenderer->SetWidthMultiplier(StrokeWidth);
    }
    // The start point goes in twice, so the line has two ends from its first frame. The first
    // movement then adds a third point.
    touchPositions.push_back(point);
    touchPositions.push_back(point);
    if (lineRenderer) {
        lineRenderer->SetPositions(std::vector<Vec2>{point, point});
    }
    // Without this reset, a stroke without a collider would still refer to the collider of the
    // stroke before it.
    edgeCollider = {};
    if (drawWithCollider) {
        edgeCollider = line->AddComponent<eng::EdgeCollider>();
        edgeCollider->SetPoints(touchPositions);
    }
}

void DrawLineSystem::ContinueStroke(Vec2 point) {
    // Distance is measured from the last stored point, not from the last frame, so slow movement
    // adds up. After (1, 1), a pointer at (1.05, 1) is skipped and one at (1.2, 1) is stored. The
    // empty test comes before back(), which needs an element.
    if (!currentLine || touchPositions.empty() || Distance(point, touchPositions.back()) <= 0.1f) {
        return;
    }
    touchPositions.push_back(point);
    if (lineRenderer) {
        int count = lineRenderer->PositionCount();
        lineRenderer->SetPositionCount(count + 1);
        lineRenderer->SetPosition(count, point);
    }
    if (drawWithCollider && edgeCollider) {
        edgeCollider->SetPoints(touchPositions);
    }
}

void MouseFollow::Update() {
    Vec2 point;
    if (PointerInWorld(GetEngine(), point)) {
        GetTransform().SetPosition(point);
    }
}

void SlashLine::Describe(eng::Fields& fields) {
    fields.Add("trail", trail);
    fields.Add("lineColor", LineColor);
    fields.Add("strokeWidth", StrokeWidth);
}

void SlashLine::Update() {
    auto& input = GetEngine().GetModule<eng::Input>();
    Vec2 point;
    if (!PointerInWorld(GetEngine(), point)) {
        return;
    }
    if (input.PointerPressed()) {
        auto instance = GetEngine().GetModule<eng::SceneLoader>().Instantiate(trail.key, *Object().GetScene());
        // The trail starts at this component's own position; the held frames after the press move
        // it to the pointer.
        instance->GetTransform().SetPosition(GetTransform().Position());
        if (auto renderer = instance->GetComponent<eng::TrailRenderer>()) {
            renderer->SetColors(LineColor, LineColor);
            renderer->SetWidthMultiplier(StrokeWidth);
        }
        // Replacing the reference leaves the previous trail object in the scene, where this
        // component no longer moves it.
        theTrail = eng::Ref<eng::GameObject>::To(*instance);
    } else if (input.PointerHeld() && theTrail) {
        theTrail->GetTransform().SetPosition(point);
    }
}

}  // namespace lv
