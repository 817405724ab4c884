#include "engine/video/video_decoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>

#include "engine/core/errors.h"

namespace eng {

namespace {

constexpr size_t kChunk = 16 * 1024;

uint8_t Clamp255(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

struct VideoDecoder::State {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    size_t offset = 0;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamOpen = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    // The first picture packet, read while looking for the end of the headers.
    ogg_packet pending{};
    bool hasPending = false;
    bool ended = false;
    int64_t frame = -1;

    State() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~State() {
        if (decoder != nullptr) {
            th_decode_free(decoder);
        }
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamOpen) {
            ogg_stream_clear(&stream);
        }
        ogg_sync_clear(&sync);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// Hands the sync layer the next chunk of the file; false when all of it has been given.
    bool Feed() {
        if (offset >= bytes->size()) {
            return false;
        }
        size_t size = std::min(kChunk, bytes->size() - offset);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(size));  // NOLINT(google-runtime-int)
        std::memcpy(buffer, bytes->data() + offset, size);
        ogg_sync_wrote(&sync, static_cast<long>(size));  // NOLINT(google-runtime-int)
        offset += size;
        return true;
    }
    /// The next whole page; false at the end of the file. Bytes that are no page are skipped: a damaged page
    /// is lost, and the stream layer reports the hole it leaves.
    bool NextPage(ogg_page& page) {
        for (;;) {
            int got = ogg_sync_pageout(&sync, &page);
            if (got == 1) {
                return true;
            }
            if (got == 0 && !Feed()) {
                return false;
            }
        }
    }
    /// The next packet of the Theora stream; false at its end.
    bool NextPacket(ogg_packet& packet) {
        for (;;) {
            int got = ogg_stream_packetout(&stream, &packet);
            if (got == 1) {
                return true;
            }
            if (got < 0) {
                throw ContentError("the video is damaged: data is missing");
            }
            ogg_page page;
            if (!NextPage(page)) {
                return false;
            }
            if (ogg_page_serialno(&page) == stream.serialno) {
                ogg_stream_pagein(&stream, &page);
            }
        }
    }

    void FindTheoraStream() {
        ogg_page page;
        while (NextPage(page)) {
            if (ogg_page_bos(&page) == 0) {
                break;  // the first pages of a file open its streams; Theora is not among them
            }
            ogg_stream_state candidate;
            ogg_stream_init(&candidate, ogg_page_serialno(&page));
            ogg_stream_pagein(&candidate, &page);
            ogg_packet packet;
            if (ogg_stream_packetout(&candidate, &packet) == 1 &&
                th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
                stream = candidate;
                streamOpen = true;
                return;
            }
            ogg_stream_clear(&candidate);
        }
        throw ContentError("not a Theora video");
    }

    void ReadHeaders() {
        ogg_packet packet;
        for (;;) {
            if (!NextPacket(packet)) {
                throw ContentError("the video ends inside its headers");
            }
            int got = th_decode_headerin(&info, &comment, &setup, &packet);
            if (got == 0) {
                pending = packet;  // points into the stream's buffer, valid until its next packet
                hasPending = true;
                return;
            }
            if (got < 0) {
                throw ContentError("the video's headers are damaged");
            }
        }
    }
};

VideoDecoder::VideoDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes) : _state(std::make_unique<State>()) {
    _state->bytes = std::move(bytes);
    _state->FindTheoraStream();
    _state->ReadHeaders();
    const th_info& info = _state->info;
    if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > kMaxSide || info.pic_height > kMaxSide ||
        info.frame_width > kMaxSide + 16 || info.frame_height > kMaxSide + 16) {
        throw ContentError("the video's picture size is not supported");
    }
    if (info.fps_numerator == 0 || info.fps_denominator == 0) {
        throw ContentError("the video has no frame rate");
    }
    _state->decoder = th_decode_alloc(&info, _state->setup);
    if (_state->decoder == nullptr) {
        throw ContentError("the video's format is not supported");
    }
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return static_cast<int>(_state->info.pic_width);
}

int VideoDecoder::Height() const {
    return static_cast<int>(_state->info.pic_height);
}

double VideoDecoder::FrameRate() const {
    return static_cast<double>(_state->info.fps_numerator) / _state->info.fps_denominator;
}

int64_t VideoDecoder::FrameIndex() const {
    return _state->frame;
}

bool VideoDecoder::Advance() {
    State& state = *_state;
    if (state.ended) {
        return false;
    }
    ogg_packet packet;
    if (state.hasPending) {
        packet = state.pending;
        state.hasPending = false;
    } else if (!state.NextPacket(packet)) {
        state.ended = true;
        return false;
    }
    ogg_int64_t granule = -1;
    int result = th_decode_packetin(state.decoder, &packet, &granule);
    if (result != 0 && result != TH_DUPFRAME) {
        throw ContentError("the video is damaged: a frame cannot be decoded");
    }
    if (state.frame < 0 && result == TH_DUPFRAME) {
        throw ContentError("the video is damaged: its first frame is missing");
    }
    // Each packet is one frame, a repeat of the last one included; the granule position, where the file gives
    // one, counts frames from the start.
    int64_t counted = state.frame + 1;
    state.frame = granule >= 0 ? std::max<int64_t>(th_granule_frame(state.decoder, granule), counted) : counted;
    return true;
}

void VideoDecoder::ReadFrame(Image& image) const {
    const th_info& info = _state->info;
    th_ycbcr_buffer planes;
    if (_state->frame < 0 || th_decode_ycbcr_out(_state->decoder, planes) != 0) {
        throw ContentError("the video has no frame to show");
    }
    int width = Width();
    int height = Height();
    if (image.Width() != width || image.Height() != height) {
        image = Image(width, height);
    }
    // Chroma planes are decimated by two across for 4:2:0 and 4:2:2, and down for 4:2:0.
    int xShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    int yShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    auto bytes = image.Bytes();
    for (int y = 0; y < height; ++y) {
        // The picture lies at an offset within the coded frame, measured from the top.
        int frameY = y + static_cast<int>(info.pic_y);
        const unsigned char* lumaRow = planes[0].data + static_cast<ptrdiff_t>(frameY) * planes[0].stride;
        const unsigned char* blueRow = planes[1].data + static_cast<ptrdiff_t>(frameY >> yShift) * planes[1].stride;
        const unsigned char* redRow = planes[2].data + static_cast<ptrdiff_t>(frameY >> yShift) * planes[2].stride;
        uint8_t* out = bytes.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            int frameX = x + static_cast<int>(info.pic_x);
            // Theora's Y'CbCr has studio range (luma 16 to 235, chroma 16 to 240) and the BT.601 matrix; these
            // are its inverse in fixed point, scaled by 256.
            int c = 298 * (lumaRow[frameX] - 16);
            int d = blueRow[frameX >> xShift] - 128;
            int e = redRow[frameX >> xShift] - 128;
            out[0] = Clamp255((c + 409 * e + 128) >> 8);
            out[1] = Clamp255((c - 100 * d - 208 * e + 128) >> 8);
            out[2] = Clamp255((c + 516 * d + 128) >> 8);
            out[3] = 255;
            out += 4;
        }
    }
}

}  // namespace eng
