/*
 * Encodes a sine tone to an Ogg Vorbis file in memory and measures rendered samples, so the tests
 * need no sound files of their own. EncodeTone drives libvorbis: three header packets go first,
 * then the sine in chunks, with Drain carrying finished blocks through packets into pages after
 * each chunk. Peak and Rms work on plain sample vectors and share no state with the encoder.
 */
#include "tone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace eng::testing {
namespace {

void Write(std::vector<uint8_t>& out, const ogg_page& page) {
    // The page points into the stream's own memory, which later libogg calls may reuse, so its
    // bytes are copied out at once.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::vector<uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            // A page comes out once enough packets have gathered; the rest stays in the stream
            // until EncodeTone flushes it.
            while (ogg_stream_pageout(&stream, &page) != 0) {
                Write(out, page);
            }
        }
    }
}

}  // namespace

std::vector<uint8_t> EncodeTone(int rate, int channels, int frames, float frequency, float amplitude) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0) {
        throw std::runtime_error("encoder setup failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing, rather than waiting for a full page, makes the audio start on a page of its own,
    // as the Vorbis format demands.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Write(out, page);
    }

    const double step = 2 * std::numbers::pi * static_cast<double>(frequency) / rate;
    for (int done = 0; done < frames;) {
        int chunk = std::min(1024, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, chunk);
        for (int i = 0; i < chunk; ++i) {
            // The phase counts from `done`, so the sine runs on smoothly from one chunk to the
            // next.
            auto value = static_cast<float>(static_cast<double>(amplitude) * std::sin(step * (done + i)));
            for (int c = 0; c < channels; ++c) {
                buffer[c][i] = value;
            }
        }
        vorbis_analysis_wrote(&dsp, chunk);
        Drain(dsp, block, stream, out);
        done += chunk;
    }
    // Zero frames mark the end of the input: the encoder then gives up its last blocks and records
    // the exact length, so a tone of 4800 frames decodes to 4800 and not to a whole number of
    // blocks.
    vorbis_analysis_wrote(&dsp, 0);
    Drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page) != 0) {
        Write(out, page);
    }

    // The block and the encoder state refer to `info`, so it is cleared after them.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

float Peak(const std::vector<float>& samples, size_t first, size_t last) {
    float peak = 0;
    for (size_t i = first; i < std::min(last, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

float Rms(const std::vector<float>& samples, size_t first, size_t last) {
    last = std::min(last, samples.size());
    // An empty range gives 0 instead of a division by zero.
    if (last <= first) {
        return 0;
    }
    double sum = 0;
    for (size_t i = first; i < last; ++i) {
        sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
}

}  // namespace eng::testing
