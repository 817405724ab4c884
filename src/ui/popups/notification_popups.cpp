/*
 * Fills the image and video notices with content that is loaded on demand. The setters only
 * remember a reference; `Show` loads it and hands it to the widget before the base popup appears,
 * and `Hide` lets it go. The members named as loading operations hold the loaded asset itself.
 */
#include "ui/popups/notification_popups.h"

#include "engine/content/content.h"
#include "engine/runtime/engine.h"

namespace lv {

void ImageNotificationPopup::Describe(eng::Fields& fields) {
    ANotificationPopup::Describe(fields);
    fields.Add("image", _image);
}

IImageNotificationPopup& ImageNotificationPopup::SetImage(const std::string& image) {
    _imageReference = image;
    return *this;
}

// An empty reference skips the load and leaves the image widget untouched. The reference outlives
// `Hide`, so a second show loads the same picture again.
eng::Task<> ImageNotificationPopup::Show() {
    if (!_imageReference.empty()) {
        _imageLoadingOperation = co_await GetEngine().GetModule<eng::Content>().LoadAsync<eng::Sprite>(_imageReference);
        _image->SetSprite(_imageLoadingOperation);
    }
    co_await ABasePopup::Show();
}

eng::Task<> ImageNotificationPopup::Hide() {
    // The widget lets go of the sprite before the popup drops its own hold on it.
    _image->SetSprite(nullptr);
    _imageLoadingOperation.reset();
    co_await ABasePopup::Hide();
}

void VideoNotificationPopup::Describe(eng::Fields& fields) {
    ANotificationPopup::Describe(fields);
    fields.Add("videoPlayer", _videoPlayer);
    fields.Add("renderTexture", _renderTexture);
}

IVideoNotificationPopup& VideoNotificationPopup::SetVideo(const std::string& video) {
    _videoReference = video;
    return *this;
}

// With no reference set, neither the player nor the error subscription is touched, and only the
// base show runs.
eng::Task<> VideoNotificationPopup::Show() {
    if (!_videoReference.empty()) {
        _renderTexture->SetTexture(nullptr);  // no frame of an earlier clip may show
        _videoLoadingOperation =
            co_await GetEngine().GetModule<eng::Content>().LoadAsync<eng::VideoClip>(_videoReference);
        _videoPlayer->SetClip(_videoLoadingOperation);
        _videoPlayer->Play();
        _videoPlayer->Prepare();
        // The player's own words, as it reports them.
        _playerErrors = _videoPlayer->OnError().Subscribe(
            [this](const std::string& message) { _popupMessageService->ShowMessage(message, PopupMessageType::Red); });
    }
    co_await ABasePopup::Show();
}

eng::Task<> VideoNotificationPopup::Hide() {
    _videoPlayer->SetClip(nullptr);
    _videoLoadingOperation.reset();
    co_await ABasePopup::Hide();
}

}  // namespace lv
