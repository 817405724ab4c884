#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/image.h"

namespace eng {

/// How the chroma of encoded frames is sampled: 4:2:0 (halved across and down, the usual), 4:2:2 or 4:4:4.
enum class ChromaSampling { Half, HalfAcross, Full };

struct VideoEncoderOptions {
    /// Frames per second, as a fraction.
    int rateNumerator = 30;
    int rateDenominator = 1;
    /// From 0 (smallest) to 63 (best).
    int quality = 40;
    ChromaSampling chroma = ChromaSampling::Half;
};

/// Writes pictures of one size as the frames of an Ogg Theora file, for the developers' video maker and the
/// tests: the game only ever decodes. Alpha is dropped. Pictures of any size are placed in the middle of the
/// coded frame, whose sides are multiples of 16, with their edges repeated around them.
class VideoEncoder {
public:
    /// Raises `Error` for a size or options the format cannot hold.
    VideoEncoder(int width, int height, VideoEncoderOptions options);
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;
    ~VideoEncoder();

    /// Raises `Error` for a picture of another size.
    void AddFrame(const Image& picture);
    /// The whole file; the encoder takes no frames after this.
    [[nodiscard]] std::vector<uint8_t> Finish();

private:
    struct State;
    void Encode(const Image& picture, bool last);

    std::unique_ptr<State> _state;
    std::optional<Image> _held;  // the newest frame, written once it is known whether it is the last
};

}  // namespace eng
