#pragma once

#include <memory>
#include <string>

#include "engine/reactive/observable.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/video/video_clip.h"
#include "engine/widgets/graphic.h"

namespace eng {

class VideoDecoder;

/// Plays a video clip into a texture that `targetImage` shows, decoding on the main loop as real time passes, so
/// that a clip in a popup plays on while the game is paused. Frame n shows from n / rate seconds after the first
/// frame appeared until the next one is due; a slow frame skips the frames it missed. A looping clip starts over
/// after its last frame, another one stops on it. Clips have no sound.
///
/// `Play` and `Prepare` only ask: the clip opens on the player's next update, so that whoever asked can subscribe
/// to `OnError` first. A clip that cannot be read or decoded stops the player and raises `OnError` with a message
/// naming the clip; it never throws.
class VideoPlayer final : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    void Describe(Fields& fields) override {
        fields.Add("clip", _clip);
        fields.Add("targetImage", _targetImage);
        fields.Add("isLooping", _isLooping);
    }
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] const std::shared_ptr<VideoClip>& Clip() const { return _clip; }
    /// Stops the clip playing and takes its picture off the target; null leaves the player empty.
    void SetClip(std::shared_ptr<VideoClip> clip);
    void SetTargetImage(Ref<RawImage> image) { _targetImage = std::move(image); }
    /// Opens the clip and shows its first frame without playing on.
    void Prepare();
    /// Plays on from where it stands; from the start after `Stop`, a new clip or the end of a clip that does not
    /// loop.
    void Play();
    /// Stops and goes back to the start; the last frame shown stays on the target.
    void Stop();

    [[nodiscard]] bool IsPrepared() const { return _decoder != nullptr; }
    [[nodiscard]] bool IsPlaying() const { return _playing; }
    [[nodiscard]] bool IsLooping() const { return _isLooping; }
    void SetLooping(bool looping) { _isLooping = looping; }
    /// Seconds since the start of the clip.
    [[nodiscard]] double Time() const { return _time; }
    /// The number of the frame shown, from 0; -1 when none is.
    [[nodiscard]] int64_t FrameIndex() const { return _frameIndex; }
    /// The pixels of the frame shown.
    [[nodiscard]] const Image& FramePixels() const { return _pixels; }
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    /// The message of each failure, headed by the clip's name.
    [[nodiscard]] const IObservable<std::string>& OnError() const { return _onError; }

private:
    void Open();
    void Advance();
    void Show();
    void Fail(const std::string& reason);
    void ReleaseTexture();

    std::shared_ptr<VideoClip> _clip;
    Ref<RawImage> _targetImage;
    bool _isLooping = false;

    std::unique_ptr<VideoDecoder> _decoder;
    bool _wanted = false;  // asked to prepare or to play
    bool _playing = false;
    double _time = 0;
    int64_t _frameIndex = -1;
    Image _pixels;
    std::shared_ptr<Texture> _texture;
    Subject<std::string> _onError;
};

/// Registers "VideoPlayer" for scene files.
void RegisterVideoComponents(ComponentRegistry& registry);

}  // namespace eng
