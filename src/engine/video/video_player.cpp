/*
 * Plays a clip by adding up real time and decoding until the frame due at that time is reached.
 * `Play` and `Prepare` only set flags; `Update` opens the decoder on its first run after them and
 * moves the clock on in later ones. `Show` copies the decoder's frame to `_pixels`, then to the
 * texture, then to the target image.
 */
#include "engine/video/video_player.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/device/display.h"
#include "engine/runtime/engine.h"
#include "engine/video/video_decoder.h"

namespace eng {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnDestroy() {
    Stop();
    ReleaseTexture();
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    Stop();
    ReleaseTexture();
    _clip = std::move(clip);
}

void VideoPlayer::Prepare() {
    _wanted = _clip != nullptr;
}

void VideoPlayer::Play() {
    _wanted = _clip != nullptr;
    _playing = _wanted;
}

// Leaves the texture and pixels alone; callers that want the picture gone call `ReleaseTexture` as
// well.
void VideoPlayer::Stop() {
    _wanted = false;
    _playing = false;
    _decoder.reset();
    _time = 0;
    _frameIndex = -1;
}

void VideoPlayer::Update() {
    if (!_wanted || _clip == nullptr) {
        return;
    }
    try {
        if (_decoder == nullptr) {
            Open();  // the first frame shows at once, and its time starts with the next update
            return;
        }
        if (_playing) {
            _time += static_cast<double>(GetEngine().GetTime().UnscaledDeltaTime());
            Advance();
        }
    } catch (const ContentError& e) {
        Fail(e.what());
    }
}

void VideoPlayer::Open() {
    _decoder = std::make_unique<VideoDecoder>(_clip->Bytes());
    if (!_decoder->Advance()) {
        throw ContentError("the video has no frames");
    }
    _time = 0;
    Show();
}

void VideoPlayer::Advance() {
    double rate = _decoder->FrameRate();
    // At 30 frames per second, 0.5 seconds make frame 15 due. The loop decodes the frames in
    // between without showing them.
    auto due = static_cast<int64_t>(std::floor(_time * rate));
    int64_t shown = _decoder->FrameIndex();
    while (_decoder->FrameIndex() < due) {
        if (_decoder->Advance()) {
            continue;
        }
        // A failed `Advance` leaves the index on the last frame, so index + 1 is the frame count:
        // 90 frames at 30 per second last 3 seconds.
        double length = static_cast<double>(_decoder->FrameIndex() + 1) / rate;
        if (!_isLooping) {
            // The last frame stays up; playing again starts over.
            _playing = false;
            _wanted = false;
            _time = length;
            _decoder.reset();
            return;
        }
        // Drops whole rounds but keeps the remainder: 7.25 seconds of a 3 second clip become 1.25,
        // making frame 37 due.
        _time = std::fmod(_time, length);
        due = static_cast<int64_t>(std::floor(_time * rate));
        _decoder = std::make_unique<VideoDecoder>(_clip->Bytes());
        _decoder->Advance();
        // Forces a `Show` even if the frame due in the new round has the same number as the one on
        // screen.
        shown = -1;
    }
    if (_decoder->FrameIndex() != shown) {
        Show();
    }
}

void VideoPlayer::Show() {
    _decoder->ReadFrame(_pixels);
    _frameIndex = _decoder->FrameIndex();
    if (_texture != nullptr && _texture->Width() == _pixels.Width() && _texture->Height() == _pixels.Height()) {
        _texture->Upload(_pixels);
    } else if (auto* display = GetEngine().FindModule<Display>()) {
        _texture = Texture::FromImage(*display, _pixels);
    }
    if (_targetImage && _texture != nullptr) {
        _targetImage->SetTexture(_texture);
    }
}

void VideoPlayer::Fail(const std::string& reason) {
    // Stopping comes first, so a subscriber that calls `Play` from the error is not undone
    // afterwards.
    Stop();
    _onError.OnNext(_clip->Name() + ": " + reason);
}

void VideoPlayer::ReleaseTexture() {
    // A texture that someone else has put on the target since is left in place.
    if (_targetImage && _texture != nullptr && _targetImage->GetTexture() == _texture) {
        _targetImage->SetTexture(nullptr);
    }
    _texture.reset();
    _pixels = Image();
}

void RegisterVideoComponents(ComponentRegistry& registry) {
    registry.Register<VideoPlayer>("VideoPlayer");
}

}  // namespace eng
