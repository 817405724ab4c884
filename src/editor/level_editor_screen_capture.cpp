/*
 * Gives the camera an off-screen target and turns what it draws there into JPEG bytes on request.
 * Awake makes the target, Initialize sizes the pixel buffer from it, and CaptureScreenshot needs
 * both, so they must run in that order.
 */
#include "editor/level_editor_screen_capture.h"

#include "engine/core/errors.h"
#include "engine/device/display.h"
#include "engine/runtime/engine.h"

namespace lv {

void LevelEditorScreenCapture::Describe(eng::Fields& fields) {
    fields.Add("camera", _camera);
    fields.Add("pictureWidth", _pictureWidth);
    fields.Add("pictureHeight", _pictureHeight);
}

void LevelEditorScreenCapture::Awake() {
    auto* display = GetEngine().FindModule<eng::Display>();
    if (!_camera || display == nullptr) {
        return;  // without a camera or a screen there is nothing to capture; captures fail
    }
    _renderTexture = eng::RenderTexture::Create(*display, _pictureWidth, _pictureHeight);
    _camera->SetTargetTexture(_renderTexture);
}

void LevelEditorScreenCapture::OnDestroy() {
    _texture.reset();
}

void LevelEditorScreenCapture::Initialize() {
    if (_renderTexture == nullptr) {
        throw eng::Error("The level picture has no camera or render texture to capture");
    }
    _texture.emplace(_renderTexture->Width(), _renderTexture->Height());
}

eng::Task<std::vector<uint8_t>> LevelEditorScreenCapture::CaptureScreenshot() {
    co_await eng::EndOfFrame();
    // Checked after the wait, since OnDestroy may empty `_texture` before the frame ends. A filled
    // `_texture` also means `_renderTexture` exists, because Initialize throws without one; only
    // the camera needs its own check.
    if (!_texture) {
        throw eng::Error("The level picture capture is not initialised, or is gone");
    }
    if (!_camera) {
        throw eng::Error("The level picture's camera is gone");
    }
    _camera->Render();
    _renderTexture->ReadPixels(*_texture);
    co_return _texture->EncodeJpeg(kJpegQuality);
}

}  // namespace lv
