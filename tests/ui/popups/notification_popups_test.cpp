/*
 * Tests the image and video notification popups with pictures and clips that the fixture writes
 * itself, one of them broken on purpose. Open loads a scene, injects it, initializes the popup and
 * counts its close and confirm events in the fixture. The tests then follow a picture or clip
 * through its life: named by a setter, loaded by the show and let go by the hide. Failures are
 * read from two places, the error of the show task for a picture and the recorded toasts for a
 * clip.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/di/container_builder.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_encoder.h"
#include "engine/video/video_player.h"
#include "ui/popups/notification_popups.h"
#include "ui/popups/popup_components.h"
#include "ui/ui_fixture.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

std::string Label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Text"}]})";
}
std::string Press(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "Button"}]})";
}

/// A popup scene: `component` on the root, `media` beside the text and the two buttons.
std::string Notice(const std::string& component, const std::string& media) {
    return R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"}, )" + component +
           R"(, {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel",
             "canvasSettings": "animations/orders", "animation": "animations/fade"}],
             "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [)" +
           media + "," + Label("Text") + "," + Press("Confirm") + "," + Label("Caption") + "," + Press("Back") +
           "]}]}]}";
}
// A fragment, not a whole object: the caller puts the component's type and media fields in front
// and adds the closing brace. The names match the objects that Notice creates under Panel.
constexpr const char* kControls =
    R"("canvas": "Root", "animatedUIPanel": "Root", "text": "Text", "confirmButton": "Confirm",
       "confirmButtonText": "Caption", "backButton": "Back")";

// Encodes a clip of 32 by 24 pixels at 10 frames a second, so 5 frames last half a second. Each
// frame has a single colour whose red grows by 40: 0, 40, 80, 120, 160. The index 6 still fits
// with 240; index 7 would give 280 and wrap to 24 in the uint8_t.
std::string SolidClip(int frames) {
    eng::VideoEncoderOptions options;
    options.rateNumerator = 10;
    eng::VideoEncoder encoder(32, 24, options);
    for (int i = 0; i < frames; ++i) {
        encoder.AddFrame(eng::Image(32, 24, eng::Color32{static_cast<uint8_t>(40 * i), 120, 200, 255}));
    }
    auto bytes = encoder.Finish();
    return {bytes.begin(), bytes.end()};
}

class NotificationPopupsTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override {
        RegisterPopupComponents(registry);
        eng::RegisterVideoComponents(registry);
    }
    void SetUp() override {
        UiTest::SetUp();
        for (const char* picture : {"art/invite.svg", "art/scene-picture.svg"}) {
            Write(picture,
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
        }
        Write("video/clip.ogv", SolidClip(5));
        Write("video/broken.ogv", "this is no video");
        Start();
        auto& content = engine->GetModule<eng::Content>();
        // The loaders have to be in place before a test opens its scene, since the image names its
        // sprite and the popups load their media by path.
        eng::RegisterSpriteLoader(content, engine->GetModule<eng::Display>());
        eng::RegisterVideoLoader(content);
        eng::ContainerBuilder builder(nullptr);
        // Registered as itself and as the message service, so that the test can resolve the
        // recorder that the popups report to.
        builder.Register<test::RecordingToasts>().AsSelf().As<IPopupMessageService>();
        scope = builder.Build();
        toasts = scope->Resolve<test::RecordingToasts>();
    }
    void TearDown() override {
        scene.reset();
        toasts.reset();
        scope.reset();
        UiTest::TearDown();
    }
    // The counters are not reset here, so they add up over a second Open in the same test, while
    // the scene and both subscriptions are replaced.
    template <class Popup>
    eng::Ref<Popup> Open(const std::string& json) {
        scene = Load(json);
        scope->InjectHierarchy(*scene->Roots()[0]);
        auto popup = scene->Roots()[0]->GetComponent<Popup>();
        Finish(popup->InitializeAsync());
        closed = popup->OnClosed().Subscribe([this] { ++closes; });
        confirmed = popup->OnConfirm().Subscribe([this] { ++confirms; });
        return popup;
    }
    eng::GameObject& Part(const std::string& name) { return *scene->Roots()[0]->Find("Panel")->Find(name); }
    void Tap(const std::string& name) { Part(name).GetComponent<eng::Button>()->OnPointerClick({}); }

    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<test::RecordingToasts> toasts;
    std::shared_ptr<eng::Scene> scene;
    eng::Subscription closed, confirmed;
    int closes = 0;
    int confirms = 0;
};

std::string ImageNotice() {
    return Notice(R"({"type": "ImageNotificationPopup", "image": "Picture", )" + std::string(kControls) + "}",
                  R"({"name": "Picture", "components": [{"type": "RectTransform"},
                      {"type": "Image", "sprite": "art/scene-picture"}]})");
}

TEST_F(NotificationPopupsTest, AnImageNoticeHoldsItsPictureOnlyWhileShownAndAnswersEveryPress) {
    auto popup = Open<ImageNotificationPopup>(ImageNotice());
    auto image = Part("Picture").GetComponent<eng::UiImage>();
    popup->SetImage("art/invite").SetText("Make your own levels!").SetupConfirmButton("Try it");
    EXPECT_EQ(Part("Text").GetComponent<eng::Text>()->GetText(), "Make your own levels!");
    EXPECT_EQ(Part("Caption").GetComponent<eng::Text>()->GetText(), "Try it");
    auto& content = engine->GetModule<eng::Content>();
    size_t before = content.LoadedCount();

    Finish(popup->Show());
    // A weak pointer, because a strong one held by the test would keep the sprite alive and the
    // expiry check after the hide could not pass. The handle that Load returns in the next check
    // is a temporary and is gone after it.
    std::weak_ptr<eng::Sprite> shown = image->GetSprite();
    EXPECT_EQ(shown.lock(), content.Load<eng::Sprite>("art/invite"));
    Tap("Confirm");
    Tap("Confirm");
    Tap("Back");
    EXPECT_EQ(confirms, 2);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Part("Text").ActiveInHierarchy());  // the opener hides it, not the popup

    Finish(popup->Hide());
    EXPECT_FALSE(image->GetSprite());
    EXPECT_TRUE(shown.expired());  // no handle of the picture is left
    EXPECT_LE(content.LoadedCount(), before);
}

TEST_F(NotificationPopupsTest, AnImageNoticeWithoutAPictureKeepsItsScenesAndOneThatCannotLoadFailsItsShow) {
    auto popup = Open<ImageNotificationPopup>(ImageNotice());
    auto image = Part("Picture").GetComponent<eng::UiImage>();
    // With no SetImage call the show has to leave this sprite in place. The ASSERT rules out two
    // nulls comparing equal below.
    auto scenePicture = image->GetSprite();
    ASSERT_TRUE(scenePicture);
    popup->SetText("Hello");
    Finish(popup->Show());
    EXPECT_EQ(image->GetSprite(), scenePicture);
    Tap("Confirm");
    Tap("Back");
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(closes, 1);
    Finish(popup->Hide());

    auto other = Open<ImageNotificationPopup>(ImageNotice());
    other->SetImage("art/missing");
    auto show = other->Show();
    // The load may take some frames to fail, so the show gets up to 10. The ASSERT after the loop
    // keeps ErrorOf from being asked about an unfinished task.
    for (int i = 0; i < 10 && !show.IsCompleted(); ++i) {
        Frame();
    }
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_NE(ErrorOf(show).find("art/missing"), std::string::npos) << ErrorOf(show);
}

std::string VideoNotice() {
    return Notice(R"({"type": "VideoNotificationPopup", "videoPlayer": "Screen", "renderTexture": "Screen", )" +
                      std::string(kControls) + "}",
                  R"({"name": "Screen", "components": [{"type": "RectTransform", "sizeDelta": [64, 48]},
                      {"type": "RawImage"}, {"type": "VideoPlayer", "targetImage": "Screen", "isLooping": true}]})");
}

TEST_F(NotificationPopupsTest, AVideoNoticePlaysItsClipWhileShownAndLetsItGoOnHide) {
    auto popup = Open<VideoNotificationPopup>(VideoNotice());
    auto player = Part("Screen").GetComponent<eng::VideoPlayer>();
    auto screen = Part("Screen").GetComponent<eng::RawImage>();
    popup->SetVideo("video/clip").SetText("Draw the ground").SetupConfirmButton("Got it");
    EXPECT_FALSE(player->Clip());  // nothing loads before the show
    Finish(popup->Show());
    // Held weakly, so that the test does not itself keep the clip loaded past the hide.
    std::weak_ptr<eng::VideoClip> clip = player->Clip();
    ASSERT_FALSE(clip.expired());
    std::set<int64_t> seen;
    for (int i = 0; i < 60; ++i) {  // a second: the clip of half a second twice, as the scene's player loops
        Frame();
        // The set drops repeats, so 60 frames come down to the five indexes 0 to 4; a skipped
        // frame or an index of 5 would show.
        seen.insert(player->FrameIndex());
    }
    EXPECT_EQ(seen, (std::set<int64_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(screen->GetTexture(), player->GetTexture());
    Tap("Confirm");
    EXPECT_EQ(confirms, 1);

    Finish(popup->Hide());
    EXPECT_FALSE(player->Clip());
    EXPECT_FALSE(screen->GetTexture());
    EXPECT_TRUE(clip.expired());
    EXPECT_TRUE(toasts->shown.empty());
}

TEST_F(NotificationPopupsTest, AClipThatCannotPlayShowsThePlayersWordsInARedToastAndThePopupStays) {
    auto popup = Open<VideoNotificationPopup>(VideoNotice());
    popup->SetVideo("video/broken");
    Finish(popup->Show());
    // The show itself completes although the clip is broken, so the player gets some time to
    // report before the toasts are counted.
    Play(0.5);
    ASSERT_EQ(toasts->shown.size(), 1U);
    // A search by rfind from position 0 can match only at the very beginning, so a result of 0
    // means the text starts with the clip's name; what the player says after it is left open.
    EXPECT_EQ(toasts->shown[0].first.rfind("video/broken: ", 0), 0U) << toasts->shown[0].first;
    EXPECT_EQ(toasts->shown[0].second, PopupMessageType::Red);
    EXPECT_TRUE(Part("Screen").ActiveInHierarchy());
    Tap("Back");
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace lv
