/*
 * Ties a renderer's life cycle to the `Graphics` module and builds its sort key; an engine without
 * that module is accepted.
 */
#include "engine/render/renderer.h"

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

void Renderer::Describe(Fields& fields) {
    fields.Add("sortingLayer", _sortingLayer);
    fields.Add("sortingOrder", _sortingOrder);
}

// Numbered here and not in `OnEnable`, so switching a renderer off and on keeps its place among
// equals.
void Renderer::Awake() {
    if (auto* graphics = GetEngine().FindModule<Graphics>()) {
        _sequence = graphics->NextSequence();
    }
}

void Renderer::OnEnable() {
    if (auto* graphics = GetEngine().FindModule<Graphics>()) {
        graphics->AddRenderer(Ref<Renderer>::To(*this));
    }
}

void Renderer::OnDisable() {
    if (auto* graphics = GetEngine().FindModule<Graphics>()) {
        graphics->RemoveRenderer(*this);
    }
}

DrawKey Renderer::Key(const Graphics& graphics) const {
    return {graphics.SortingLayerIndex(_sortingLayer), _sortingOrder, GetTransform().Z(), _sequence};
}

}  // namespace eng
