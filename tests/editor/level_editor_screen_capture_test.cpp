/*
 * Renders a small scene, captures it as a JPEG and decodes the result to check its size, its
 * colours and the moment the capture completes. The fixture loads the scene from text and picks
 * the capture component and the camera out of its roots. A capture needs Initialize before it and
 * a Frame after it; until that frame has run, its task stays open. The last test uses no scene
 * content and feeds eng::Image alone with pictures it must refuse.
 */
#include "editor/level_editor_screen_capture.h"

#include <gtest/gtest.h>

#include "../engine/render/render_fixture.h"
#include "engine/content/scene_loader.h"
#include "engine/core/errors.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace lv {
namespace {

using eng::testing::Hex;
using eng::testing::Near;

/// An editor scene of a camera that sees 10 x 10 world units, its left half red over a dark blue background.
class LevelEditorScreenCaptureTest : public eng::testing::RenderFixture {
protected:
    eng::Ref<LevelEditorScreenCapture> capture;
    eng::Ref<eng::Camera> camera;

    void SetUp() override {
        RenderFixture::SetUp();
        engine->AddModule<eng::SceneLoader>(*engine);
        // The component types must be registered before LoadFromText, because the scene text
        // refers to them by name.
        eng::RegisterRenderComponents(engine->Components());
        engine->Components().Register<LevelEditorScreenCapture>("LevelEditorScreenCapture");
        auto loaded = engine->GetModule<eng::SceneLoader>().LoadFromText("editor", R"({"objects": [
            {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "Capture", "components": [{"type": "LevelEditorScreenCapture", "camera": "Camera",
                                                "pictureWidth": 256, "pictureHeight": 256}]}]})");
        for (auto& root : loaded->Roots()) {
            if (auto found = root->GetComponent<LevelEditorScreenCapture>()) {
                capture = found;
            }
            if (auto found = root->GetComponent<eng::Camera>()) {
                camera = found;
            }
        }
        ASSERT_TRUE(capture && camera);
        camera->SetBackgroundColor(Hex("#203040").ToColor());
        auto line = Make("Red")->AddComponent<eng::LineRenderer>();
        // A width of 5 around x = -2.5 covers x from -5 to 0, the left half of the view. The ends
        // at -6 and 6 lie one unit beyond the visible 5, so red reaches the top and bottom
        // borders.
        std::vector<eng::Vec2> points{{-2.5f, -6}, {-2.5f, 6}};
        line->SetPositions(points);
        line->SetWidth(5);
        line->SetColor(Hex("#E04040").ToColor());
    }
};

TEST_F(LevelEditorScreenCaptureTest, CapturesTheCameraViewAsASmallJpegOfTheRenderTextureSize) {
    capture->Initialize();
    auto task = capture->CaptureScreenshot();
    EXPECT_FALSE(task.IsCompleted());
    Frame();
    ASSERT_TRUE(task.IsCompleted());
    std::vector<uint8_t> bytes = task.Result();
    eng::Image picture = eng::Image::DecodeJpeg(bytes);
    EXPECT_EQ(picture.Width(), 256);
    EXPECT_EQ(picture.Height(), 256);
    // The bound is 16,384 bytes, against 262,144 for the same picture at four bytes a pixel.
    EXPECT_LT(bytes.size(), 256u * 256u / 4);  // a small picture, far from raw pixels
    // Quality 12 blurs edges and shifts colours a little; away from the edge they hold.
    EXPECT_TRUE(Near(picture.At(64, 128), Hex("#E04040"), 40));
    // The picture has 25.6 pixels to a world unit and the colours meet at column 128. Columns 64
    // and 192 lie in the middle of each half, 64 pixels from the blurred edge.
    EXPECT_TRUE(Near(picture.At(192, 128), Hex("#203040"), 40));
    EXPECT_TRUE(Near(picture.At(64, 10), Hex("#E04040"), 40));
}

TEST_F(LevelEditorScreenCaptureTest, TwoCapturesInOneFrameBothCompleteAfterItsEndWithTheirOwnBytes) {
    capture->Initialize();
    auto first = capture->CaptureScreenshot();
    // Requested before any frame has run, so both are pending at once; were a second request to
    // replace the first, the first task would never complete.
    auto second = capture->CaptureScreenshot();
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    Frame();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    std::vector<uint8_t> a = first.Result();
    std::vector<uint8_t> b = second.Result();
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(a, b);  // the same view twice
    EXPECT_EQ(eng::Image::DecodeJpeg(b).Width(), 256);
}

TEST_F(LevelEditorScreenCaptureTest, ACaptureBeforeInitializeFails) {
    // The call itself does not throw. The error waits in the task, which reads as faulted, and
    // Result throws it.
    auto task = capture->CaptureScreenshot();
    Frame();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), eng::Error);
}

TEST_F(LevelEditorScreenCaptureTest, TheJpegReaderRefusesDamagedAndOversizedPictures) {
    std::vector<uint8_t> good = eng::Image(64, 32, {200, 100, 50, 255}).EncodeJpeg(12);
    // The undamaged picture must decode first, so that the refusals of its cut and altered copies
    // below come from the damage.
    eng::Image decoded = eng::Image::DecodeJpeg(good);
    EXPECT_EQ(decoded.Width(), 64);
    EXPECT_EQ(decoded.Height(), 32);

    std::vector<uint8_t> large = eng::Image(1100, 20).EncodeJpeg(12);
    // 20 x 40 fits the default caps and fails only under the 64 x 32 given in its case, where the
    // height is too large.
    std::vector<uint8_t> tall = eng::Image(20, 40).EncodeJpeg(12);
    std::vector<uint8_t> png = eng::Image(8, 8).EncodePng();
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> garbage(500, 0xAB);
    std::vector<uint8_t> onlyMarkers{0xFF, 0xD8, 0xFF, 0xD9};
    // A header claiming 65535 x 65535 pixels must be refused before anything that size is made.
    std::vector<uint8_t> hugeHeader = good;
    // Looks for the JPEG frame header marker FF C0. After its two bytes come two of length and one
    // of precision, so height and width fill i + 5 to i + 8. The loop bound keeps those writes
    // inside the buffer.
    for (size_t i = 2; i + 9 < hugeHeader.size(); ++i) {
        if (hugeHeader[i] == 0xFF && hugeHeader[i + 1] == 0xC0) {
            for (size_t k = i + 5; k < i + 9; ++k) {
                hugeHeader[k] = 0xFF;
            }
            break;
        }
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Cases that name no caps get 1024 x 1024, which the 1100 pixel wide picture exceeds.
        int maxWidth = 1024;
        int maxHeight = 1024;
    };
    for (const Case& bad : {Case{"empty", {}}, Case{"garbage", garbage}, Case{"png", png}, Case{"cut off", truncated},
                            Case{"markers only", onlyMarkers}, Case{"wide", large}, Case{"huge header", hugeHeader},
                            Case{"over a smaller cap", tall, 64, 32}}) {
        SCOPED_TRACE(bad.name);
        EXPECT_THROW(eng::Image::DecodeJpeg(bad.bytes, bad.maxWidth, bad.maxHeight), eng::Error);
    }
}

}  // namespace
}  // namespace lv
