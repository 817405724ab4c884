#pragma once

// Reads Ogg Theora from memory; used by the video player of this folder only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/image.h"

namespace eng {

/// Decodes the Theora stream of an Ogg file held in memory, one frame after another. Other streams of the file
/// (sound) are skipped. Raises `ContentError` when the bytes hold no Theora stream, when its picture is larger
/// than `kMaxSide`, and, while decoding, when the data is damaged.
class VideoDecoder {
public:
    /// Pixels on the longer side of the largest picture accepted; larger ones are refused rather than allocated.
    static constexpr int kMaxSide = 4096;

    explicit VideoDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes);
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    ~VideoDecoder();

    /// The shown picture's size in pixels (the coded frame may be larger).
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    /// Frames per second; above 0.
    [[nodiscard]] double FrameRate() const;

    /// Moves on to the next frame; false, changing nothing, at the end of the stream.
    bool Advance();
    /// The number of the current frame, counted from 0; -1 before the first `Advance`.
    [[nodiscard]] int64_t FrameIndex() const;
    /// The current frame as opaque RGBA in `image`, which is resized to the picture's size when it differs.
    void ReadFrame(Image& image) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace eng
