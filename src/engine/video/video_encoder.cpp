/*
 * Turns equally sized pictures into an Ogg Theora file built up in memory. The constructor checks
 * the settings and writes the stream's headers, which have to come before the first frame.
 * `AddFrame` runs one picture behind: it encodes the one held from the call before and keeps the
 * new one, so that `Finish` can encode the final picture with the end-of-stream mark. `Encode`
 * converts a picture to three YCbCr planes, and the packets Theora makes of them pass through the
 * Ogg stream into pages that collect in `State::out`. `Finish` hands that buffer over and closes
 * the encoder for further calls.
 */
#include "engine/video/video_encoder.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"

namespace eng {

namespace {

// Studio-range BT.601, as Theora expects: luma 16 to 235, chroma 16 to 240 around 128.
uint8_t Luma(Color32 c) {
    // The three weights add up to 219, so black gives 16 and white 16 + 219 = 235; channels from 0
    // to 255 cannot leave that range, so there is no clamp.
    return static_cast<uint8_t>(std::lround(16 + (65.481 * c.r + 128.553 * c.g + 24.966 * c.b) / 255));
}
// Takes doubles because the channels are means over several pixels. The weights add up to 0, so
// any grey gives 128, while pure blue gives 128 + 112 = 240.
uint8_t ChromaBlue(double r, double g, double b) {
    return static_cast<uint8_t>(
        std::clamp<long>(std::lround(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255), 16, 240));
}
// The same for red: grey gives 128, pure red 240 and pure cyan 16.
uint8_t ChromaRed(double r, double g, double b) {
    return static_cast<uint8_t>(
        std::clamp<long>(std::lround(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255), 16, 240));
}

// Rounds up to a multiple of 16: 1080 becomes 1095 & ~15 = 1088, and 64 stays 64.
int RoundUp16(int value) {
    return (value + 15) & ~15;
}

}  // namespace

struct VideoEncoder::State {
    th_info info{};
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state stream{};
    std::vector<uint8_t> out;
    std::vector<uint8_t> planes[3];
    // How far a frame side is shifted right to get the chroma plane's side; these must agree with
    // the pixel format given to Theora. The defaults fit 4:2:0.
    int xShift = 1;
    int yShift = 1;
    bool finished = false;

    // Runs also when the encoder's constructor throws, since `_state` is complete by then; the
    // Theora context may therefore still be null.
    ~State() {
        if (encoder != nullptr) {
            th_encode_free(encoder);
        }
        ogg_stream_clear(&stream);
        th_info_clear(&info);
    }

    // The page points into buffers of the Ogg stream that its next call may reuse, so the bytes
    // are copied at once.
    void Write(const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
    // Forces out all waiting packets, even if the last page is only partly filled.
    void Flush() {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            Write(page);
        }
    }
    // Takes only the pages the stream considers ready, so small packets share a page instead of
    // each paying for a header.
    void Drain() {
        ogg_page page;
        while (ogg_stream_pageout(&stream, &page) != 0) {
            Write(page);
        }
    }
};

VideoEncoder::VideoEncoder(int width, int height, VideoEncoderOptions options) : _state(std::make_unique<State>()) {
    // 4096 is itself a multiple of 16, so rounding up never takes the coded frame beyond it.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || options.rateNumerator <= 0 ||
        options.rateDenominator <= 0 || options.quality < 0 || options.quality > 63) {
        throw Error("The video's size, frame rate or quality is out of range");
    }
    State& state = *_state;
    th_info_init(&state.info);
    th_info& info = state.info;
    info.frame_width = static_cast<ogg_uint32_t>(RoundUp16(width));
    info.frame_height = static_cast<ogg_uint32_t>(RoundUp16(height));
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    // Centred on even offsets, so that halved chroma lines up with the picture.
    info.pic_x = ((info.frame_width - info.pic_width) / 2) & ~1U;
    // A height of 530 is coded as 544: 14 spare rows, half of them 7, made even 6, which leaves 6
    // rows above the picture and 8 below.
    info.pic_y = ((info.frame_height - info.pic_height) / 2) & ~1U;
    info.fps_numerator = static_cast<ogg_uint32_t>(options.rateNumerator);
    info.fps_denominator = static_cast<ogg_uint32_t>(options.rateDenominator);
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.quality = options.quality;
    // With no target bitrate, the quality setting governs the size of the frames.
    info.target_bitrate = 0;
    // The low 6 bits of a granule position count the frames since the last key frame, which allows
    // at most 64 frames between key frames.
    info.keyframe_granule_shift = 6;
    switch (options.chroma) {
        case ChromaSampling::Half:
            info.pixel_fmt = TH_PF_420;
            break;
        case ChromaSampling::HalfAcross:
            info.pixel_fmt = TH_PF_422;
            state.yShift = 0;
            break;
        case ChromaSampling::Full:
            info.pixel_fmt = TH_PF_444;
            state.xShift = 0;
            state.yShift = 0;
            break;
    }
    state.encoder = th_encode_alloc(&info);
    if (state.encoder == nullptr) {
        throw Error("The video encoder refuses these settings");
    }
    // The serial number only has to tell apart the streams of one file, and this file has a single
    // one.
    ogg_stream_init(&state.stream, 1);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    // Theora hands out its header packets one per call and returns 0 after the last; they must all
    // be fetched before a frame goes in.
    while (th_encode_flushheader(state.encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&state.stream, &packet);
        if (first) {
            state.Flush();  // the stream's first page holds its first header alone
            first = false;
        }
    }
    th_comment_clear(&comment);
    state.Flush();  // pictures start on a page of their own
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::AddFrame(const Image& picture) {
    if (_state->finished) {
        throw Error("The video is finished");
    }
    // Checked before the held frame is touched, so a refused picture leaves the video as it was.
    if (picture.Width() != static_cast<int>(_state->info.pic_width) ||
        picture.Height() != static_cast<int>(_state->info.pic_height)) {
        throw Error("Every frame of a video has the same size");
    }
    if (_held) {
        Encode(*_held, false);
    }
    _held = picture;
}

std::vector<uint8_t> VideoEncoder::Finish() {
    if (_state->finished) {
        throw Error("The video is finished");
    }
    if (!_held) {
        throw Error("A video needs at least one frame");
    }
    Encode(*_held, true);
    _held.reset();
    // Writes any data `Drain` left waiting for a fuller page.
    _state->Flush();
    _state->finished = true;
    return std::move(_state->out);
}

// Expects a picture of exactly the size given to the constructor; `last` may be true only for the
// final frame.
void VideoEncoder::Encode(const Image& picture, bool last) {
    State& state = *_state;
    const th_info& info = state.info;
    int frameWidth = static_cast<int>(info.frame_width);
    int frameHeight = static_cast<int>(info.frame_height);
    int picX = static_cast<int>(info.pic_x);
    int picY = static_cast<int>(info.pic_y);
    // The picture's pixel under a frame position, the edges repeated outwards.
    auto at = [&](int x, int y) {
        // With a picture 530 wide at offset 6, frame column 0 reads picture column 0 and frame
        // column 543 reads column 529.
        return picture.At(std::clamp(x - picX, 0, picture.Width() - 1), std::clamp(y - picY, 0, picture.Height() - 1));
    };
    th_ycbcr_buffer buffer;
    for (int p = 0; p < 3; ++p) {
        int width = p == 0 ? frameWidth : frameWidth >> state.xShift;
        int height = p == 0 ? frameHeight : frameHeight >> state.yShift;
        state.planes[p].resize(static_cast<size_t>(width) * height);
        // The stride equals the width, as rows are packed. The pointer is taken after the resize
        // and stays good because the planes are not resized again before Theora reads them.
        buffer[p] = {width, height, width, state.planes[p].data()};
    }
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            state.planes[0][static_cast<size_t>(y) * frameWidth + x] = Luma(at(x, y));
        }
    }
    int stepX = 1 << state.xShift;
    int stepY = 1 << state.yShift;
    for (int y = 0; y < buffer[1].height; ++y) {
        for (int x = 0; x < buffer[1].width; ++x) {
            // Each chroma sample is the mean of the pixels it covers.
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < stepY; ++dy) {
                for (int dx = 0; dx < stepX; ++dx) {
                    Color32 c = at(x * stepX + dx, y * stepY + dy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
            // 4 pixels for 4:2:0, 2 for 4:2:2, 1 for 4:4:4. Two red and two blue pixels average to
            // (127.5, 0, 127.5), which gives a blue chroma of 165.
            double n = stepX * stepY;
            size_t index = static_cast<size_t>(y) * buffer[1].width + x;
            state.planes[1][index] = ChromaBlue(r / n, g / n, b / n);
            state.planes[2][index] = ChromaRed(r / n, g / n, b / n);
        }
    }
    if (th_encode_ycbcr_in(state.encoder, buffer) != 0) {
        throw Error("The video encoder refused a frame");
    }
    ogg_packet packet;
    // The flag puts the end-of-stream mark on the final packet, which is why a frame must be known
    // to be the last before it is encoded.
    while (th_encode_packetout(state.encoder, last ? 1 : 0, &packet) > 0) {
        ogg_stream_packetin(&state.stream, &packet);
    }
    state.Drain();
}

}  // namespace eng
