/*
 * Binds the names that scene files use to the render component types, and installs the loaders for
 * the assets those components draw with.
 */
#include "engine/render/render_components.h"

#include "engine/content/scene_loader.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/bezier_path.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/spline_shape.h"
#include "engine/render/spline_visualizer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace eng {

// These strings are what saved scenes contain: renaming one breaks the scenes that still use the
// old name, even if the C++ type is unchanged.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<SplineShape>("SplineShape");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<Animator>("Animator");
    registry.Register<BezierPath>("BezierPath");
    registry.Register<SplineVisualizer>("SplineVisualizer");
}

// Spline shape profiles go through the generic record loader, while animation clips bring a
// registration function of their own.
void RegisterRenderAssets(Engine& engine) {
    RegisterAnimationClipLoader(engine);
    RegisterRecordAssets<SplineShapeProfile>(engine);
}

}  // namespace eng
