#pragma once

#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/render/sprite.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/screens_core/base_screen.h"
#include "ui/toasts/popup_message_service.h"

namespace lv {

/// What the image and video notices share: the text, the confirm button and its caption, and the back button.
/// `Interface` is the notice's own interface, which the setters return. Neither notice hides itself.
template <class Interface>
class ANotificationPopup : public ABasePopup, public Interface {
public:
    void Describe(eng::Fields& fields) override {
        ABasePopup::Describe(fields);
        fields.Add("text", _text);
        fields.Add("confirmButton", _confirmButton);
        fields.Add("confirmButtonText", _confirmButtonText);
        fields.Add("backButton", _backButton);
    }
    /// Each press of the back button raises `OnClosed` and each press of confirm `OnConfirm`, for as long as the
    /// popup lives.
    eng::Task<> InitializeAsync() override {
        _backButton->OnClick().Subscribe([closed = _onClosed] { closed->OnNext(); }).AddTo(*this);
        _confirmButton->OnClick().Subscribe([confirm = _onConfirm] { confirm->OnNext(); }).AddTo(*this);
        co_await ABasePopup::InitializeAsync();
    }
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return *_onClosed; }
    [[nodiscard]] const eng::IObservable<>& OnConfirm() const override { return *_onConfirm; }
    Interface& SetText(const std::string& text) override {
        _text->SetText(text);
        return *this;
    }
    Interface& SetupConfirmButton(const std::string& text) override {
        _confirmButtonText->SetText(text);
        return *this;
    }

private:
    eng::Ref<eng::Text> _text;
    eng::Ref<eng::Button> _confirmButton;
    eng::Ref<eng::Text> _confirmButtonText;
    eng::Ref<eng::Button> _backButton;
    std::shared_ptr<eng::Subject<>> _onClosed = std::make_shared<eng::Subject<>>();
    std::shared_ptr<eng::Subject<>> _onConfirm = std::make_shared<eng::Subject<>>();
};

/// A text with a picture. The picture named by `SetImage` is loaded by `Show`, which comes on screen once it
/// has loaded, and let go by `Hide`; without one the scene's own picture shows.
class ImageNotificationPopup final : public ANotificationPopup<IImageNotificationPopup> {
public:
    void Describe(eng::Fields& fields) override;
    /// A picture that fails to load fails the show.
    eng::Task<> Show() override;
    eng::Task<> Hide() override;
    IImageNotificationPopup& SetImage(const std::string& image) override;

private:
    eng::Ref<eng::UiImage> _image;
    std::string _imageReference;
    std::shared_ptr<eng::Sprite> _imageLoadingOperation;
};

/// A text with a video clip, which plays as its player's settings say (looping, for one). The clip named by
/// `SetVideo` is loaded by `Show` and let go by `Hide`; each playback error shows the player's message in a red
/// toast, and the popup stays.
class VideoNotificationPopup final : public ANotificationPopup<IVideoNotificationPopup> {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_popupMessageService); }
    /// A clip that fails to load fails the show.
    eng::Task<> Show() override;
    eng::Task<> Hide() override;
    IVideoNotificationPopup& SetVideo(const std::string& video) override;

private:
    eng::Inject<IPopupMessageService> _popupMessageService;
    eng::Ref<eng::VideoPlayer> _videoPlayer;
    /// The image that shows the player's picture.
    eng::Ref<eng::RawImage> _renderTexture;
    std::string _videoReference;
    std::shared_ptr<eng::VideoClip> _videoLoadingOperation;
    eng::Subscription _playerErrors;
};

}  // namespace lv
