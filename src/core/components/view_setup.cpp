/*
 * Applies the described frame rate and camera width to the engine.
 */
#include "core/components/view_setup.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace lv {

void FPSSetup::Start() {
    GetEngine().GetTime().SetTargetFrameRate(_targetFps);
}

void CameraViewSetup::Awake() {
    _width = std::max(_width, 0.f);
    _camera = GetComponent<eng::Camera>();
}

// Width 5 at aspect 0.5 gives size 10. Without a camera or a positive aspect, the size stays
// unchanged.
void CameraViewSetup::Apply() {
    if (_camera && _camera->Aspect() > 0) {
        _camera->SetOrthographicSize(OrthographicSize(_width, _camera->Aspect()));
    }
}

}  // namespace lv
