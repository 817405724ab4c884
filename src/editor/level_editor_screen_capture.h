#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "editor/level_editor_context.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace lv {

/// Takes the picture of the edited level for its card: the editor camera draws once into its own render texture
/// at the end of a frame, and the pixels are stored as a small JPEG.
// Becomes an editor object once the editor's objects exist.
class LevelEditorScreenCapture final : public eng::Component, public ILevelScreenCapture {
public:
    /// JPEG quality on the 1 to 100 scale: the card shows the picture small, so it is kept tiny.
    static constexpr int kJpegQuality = 12;

    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnDestroy() override;

    /// Makes the picture that captures read into, as large as the render texture. Called with the editor's
    /// start-up; a capture before it fails.
    void Initialize();
    eng::Task<std::vector<uint8_t>> CaptureScreenshot() override;

    [[nodiscard]] const std::shared_ptr<eng::RenderTexture>& RenderTexture() const { return _renderTexture; }

private:
    eng::Ref<eng::Camera> _camera;
    int _pictureWidth = 256;  // pixels of the render texture and so of the picture
    int _pictureHeight = 256;
    std::shared_ptr<eng::RenderTexture> _renderTexture;  // the camera's target
    std::optional<eng::Image> _texture;
};

}  // namespace lv
