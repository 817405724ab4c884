#pragma once

#include "engine/scene/component_registry.h"

namespace eng {

class Engine;

/// Lets scene files name "Camera", "SpriteRenderer", "LineRenderer", "SplineShape", "ParticleSystem",
/// "TrailRenderer" and "Animator".
void RegisterRenderComponents(ComponentRegistry& registry);

/// Lets content load animation clips and spline shape profiles from `.json` records; needs the `Content` and
/// `SceneLoader` modules.
void RegisterRenderAssets(Engine& engine);

}  // namespace eng
