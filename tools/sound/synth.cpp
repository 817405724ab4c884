/*
 * Applies effects to sample buffers, sets their level and encodes them to disk. Soften and Room go
 * through Process, which hands them one channel at a time, while Echo walks the buffer itself
 * because its channels feed each other. Both routes run a circular buffer for two laps and write
 * back the second. The two normalisers differ in the RMS they measure and share Scale for the
 * gain. Finish shortens the buffer and WriteOgg only reads it, so trimming and levelling have to
 * come before encoding.
 */
#include "synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace lv::sound {

// Stops at the end of the shorter buffer and wraps nothing. A source with fewer channels repeats
// its last one: for a mono source and c = 1, min(1, 0) = 0, so both sides get the same signal. A
// stereo source mixed into mono gives only its channel 0.
void Buffer::Mix(const Buffer& other, double gain) {
    for (int64_t frame = 0; frame < other.frames && frame < frames; ++frame) {
        for (int c = 0; c < channels; ++c) {
            int source = std::min(c, other.channels - 1);
            data[static_cast<size_t>(frame * channels + c)] +=
                gain * other.data[static_cast<size_t>(frame * other.channels + source)];
        }
    }
}

// The gain is 1 at 0 Hz, where both coefficient sums come to 2 - 2c. Keep the frequency below
// kRate / 2: just past it the sine, and so alpha, turns negative and the recursion grows instead
// of decaying.
Biquad Biquad::LowPass(double frequency, double q) {
    double w = kTau * frequency / kRate;
    double alpha = std::sin(w) / (2 * q);
    double c = std::cos(w);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The feed-forward terms sum to zero, so a constant offset is removed, and the gain reaches 1 at
// kRate / 2.
Biquad Biquad::HighPass(double frequency, double q) {
    double w = kTau * frequency / kRate;
    double alpha = std::sin(w) / (2 * q);
    double c = std::cos(w);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The gain is 1 at the centre frequency whatever q is; a higher q only narrows the band.
Biquad Biquad::BandPass(double frequency, double q) {
    double w = kTau * frequency / kRate;
    double alpha = std::sin(w) / (2 * q);
    double c = std::cos(w);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// With 100 circular frames the effect sees 200 samples, and output frame 0 comes from sample 100.
// The effect must keep the vector's length, since the copy back reads up to its end.
void Process(Buffer& buffer, const std::function<void(std::vector<double>& channel, int index)>& effect) {
    int64_t laps = buffer.circular ? 2 : 1;
    for (int c = 0; c < buffer.channels; ++c) {
        std::vector<double> channel(static_cast<size_t>(buffer.frames * laps));
        for (int64_t i = 0; i < buffer.frames * laps; ++i) {
            channel[static_cast<size_t>(i)] =
                buffer.data[static_cast<size_t>((i % buffer.frames) * buffer.channels + c)];
        }
        effect(channel, c);
        for (int64_t i = 0; i < buffer.frames; ++i) {
            buffer.data[static_cast<size_t>(i * buffer.channels + c)] =
                channel[static_cast<size_t>(i + (laps - 1) * buffer.frames)];
        }
    }
}

void Soften(Buffer& buffer, double frequency) {
    Process(buffer, [frequency](std::vector<double>& channel, int) {
        // Filters are built inside the callback so that each channel starts with empty filter
        // memory. The second sits 1.4 times higher, so `frequency` has to stay under 15750 Hz to
        // keep it below half the sample rate.
        auto first = Biquad::LowPass(frequency, 0.6);
        auto second = Biquad::LowPass(frequency * 1.4, 0.6);
        for (auto& x : channel) {
            x = second.Process(first.Process(x));
        }
    });
}

void Room(Buffer& buffer, double wet, double size, double damping) {
    Process(buffer, [=](std::vector<double>& channel, int index) {
        const std::array<int, 4> combs{1557, 1617, 1491, 1422};
        const std::array<int, 2> passes{556, 225};
        std::vector<std::vector<double>> combLines;
        std::vector<double> combLow(combs.size(), 0);
        for (int length : combs) {
            // Each further channel gets slightly longer delays, so the sides of a stereo buffer
            // ring differently even on the same input.
            combLines.emplace_back(static_cast<size_t>(length + index * 23), 0);
        }
        std::vector<std::vector<double>> passLines;
        for (int length : passes) {
            passLines.emplace_back(static_cast<size_t>(length + index * 11), 0);
        }
        std::vector<size_t> combAt(combs.size(), 0);
        std::vector<size_t> passAt(passes.size(), 0);
        for (auto& x : channel) {
            double in = x * 0.25;
            double out = 0;
            for (size_t k = 0; k < combLines.size(); ++k) {
                auto& line = combLines[k];
                double delayed = line[combAt[k]];
                // A one-pole low-pass inside the feedback loop makes high tones die sooner; a
                // damping of 0 leaves the repeats unfiltered. `size` is the loop gain and must
                // stay below 1 for the tail to decay.
                combLow[k] = delayed * (1 - damping) + combLow[k] * damping;
                line[combAt[k]] = in + combLow[k] * size;
                combAt[k] = (combAt[k] + 1) % line.size();
                out += delayed;
            }
            for (size_t k = 0; k < passLines.size(); ++k) {
                auto& line = passLines[k];
                // The slot holds what was stored one line length ago, so it is read before being
                // overwritten. The stages run in series: each one's `out` is the next one's input.
                double delayed = line[passAt[k]];
                line[passAt[k]] = out + delayed * 0.5;
                passAt[k] = (passAt[k] + 1) % line.size();
                out = delayed - out;
            }
            x = x * (1 - wet) + out * wet;
        }
    });
}

void Echo(Buffer& buffer, double delay, double feedback, double wet) {
    // Mid-side free: each channel hears the other's repeats, so the echo crosses from side to side.
    int64_t lag = std::llround(delay * kRate);
    int64_t laps = buffer.circular ? 2 : 1;
    int64_t total = buffer.frames * laps;
    auto at = [&](int64_t i, int c) {
        return buffer.data[static_cast<size_t>((i % buffer.frames) * buffer.channels + c)];
    };
    std::vector<std::vector<double>> echo(static_cast<size_t>(buffer.channels), std::vector<double>(total, 0));
    for (int64_t i = 0; i < total; ++i) {
        for (int c = 0; c < buffer.channels; ++c) {
            int other = buffer.channels == 2 ? 1 - c : c;
            // Repeats come from the opposite channel one lag earlier. With a feedback of 0.5, a
            // left click returns at 0.5 on the right after one lag and at 0.25 on the left after
            // two.
            double back = i >= lag ? echo[static_cast<size_t>(other)][static_cast<size_t>(i - lag)] : 0;
            double dry = i >= lag ? at(i - lag, other) : 0;
            echo[static_cast<size_t>(c)][static_cast<size_t>(i)] = (dry + back) * feedback;
        }
    }
    // The dry samples are changed only now, because the loop above still reads them through `at`.
    for (int64_t i = 0; i < buffer.frames; ++i) {
        for (int c = 0; c < buffer.channels; ++c) {
            buffer.data[static_cast<size_t>(i * buffer.channels + c)] +=
                wet * echo[static_cast<size_t>(c)][static_cast<size_t>(i + (laps - 1) * buffer.frames)];
        }
    }
}

namespace {

double Peak(const Buffer& buffer) {
    double peak = 0;
    for (double x : buffer.data) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

// The bounds count interleaved samples, not frames, so all channels are averaged together. An
// empty range gives 0 instead of dividing by zero.
double Rms(const Buffer& buffer, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        sum += buffer.data[i] * buffer.data[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// The smaller gain wins. With an RMS of 0.05, a target of -20 dB (0.1) asks for 2, but a peak of
// 0.5 under a limit of 0.9 allows 1.8, so the RMS ends at 0.09. Throwing on silence, or on an
// empty buffer, also keeps both divisions away from zero.
void Scale(Buffer& buffer, double rms, double rmsDecibels, double peakLimit) {
    double peak = Peak(buffer);
    if (peak <= 0) {
        throw std::runtime_error("a silent sound");
    }
    double gain = std::min(std::pow(10.0, rmsDecibels / 20) / rms, peakLimit / peak);
    for (auto& x : buffer.data) {
        x *= gain;
    }
}

}  // namespace

void Normalise(Buffer& buffer, double rmsDecibels, double peakLimit) {
    Scale(buffer, Rms(buffer, 0, buffer.data.size()), rmsDecibels, peakLimit);
}

// Suits sounds with long quiet stretches: a steady 0.1 s burst in one second has a whole-buffer
// RMS about 10 dB below its own. Windows overlap by about three quarters, so a burst across a
// boundary is still caught.
void NormaliseLoudest(Buffer& buffer, double rmsDecibels, double peakLimit) {
    size_t window = static_cast<size_t>(kRate / 10 * buffer.channels);
    double loudest = 0;
    for (size_t from = 0; from < buffer.data.size(); from += window / 4) {
        loudest = std::max(loudest, Rms(buffer, from, std::min(buffer.data.size(), from + window)));
    }
    Scale(buffer, loudest, rmsDecibels, peakLimit);
}

void Finish(Buffer& buffer, double fadeSeconds) {
    int64_t last = 0;
    for (int64_t frame = 0; frame < buffer.frames; ++frame) {
        for (int c = 0; c < buffer.channels; ++c) {
            if (std::abs(buffer.data[static_cast<size_t>(frame * buffer.channels + c)]) > 1e-4) {
                last = frame;
            }
        }
    }
    // Keeps 20 ms (882 frames) after the last frame above the threshold: if that is frame 10000,
    // 10882 frames remain. The threshold is absolute, so scaling the buffer beforehand changes
    // where it is cut.
    buffer.frames = std::min(buffer.frames, last + static_cast<int64_t>(kRate / 50));
    buffer.data.resize(static_cast<size_t>(buffer.frames * buffer.channels));
    auto fade = static_cast<int64_t>(fadeSeconds * kRate);
    for (int64_t i = 0; i < fade && i < buffer.frames; ++i) {
        // `i` counts back from the new end, so the last frame gets a gain of exactly 0. Trimming
        // has to come first, or the fade could fall on frames that are dropped.
        double gain = Rise(static_cast<double>(i) / kRate, fadeSeconds);
        for (int c = 0; c < buffer.channels; ++c) {
            auto& x = buffer.data[static_cast<size_t>((buffer.frames - 1 - i) * buffer.channels + c)];
            x *= gain;
        }
    }
}

namespace {

void Write(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Moves every block the encoder has ready into packets, then pages. Only pages that are due come
// out here; the rest stays in the stream for a later call or the closing flush.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::ofstream& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) {
                Write(out, page);
            }
        }
    }
}

}  // namespace

void WriteOgg(const Buffer& buffer, const std::string& path, float quality) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, buffer.channels, kRate, quality) != 0) {
        throw std::runtime_error("the encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4C56);  // a fixed serial keeps the files the same from run to run

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers onto pages of their own, as Vorbis in Ogg requires audio to
    // begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Write(out, page);
    }
    for (int64_t done = 0; done < buffer.frames;) {
        auto chunk = static_cast<int>(std::min<int64_t>(4096, buffer.frames - done));
        float** target = vorbis_analysis_buffer(&dsp, chunk);
        for (int i = 0; i < chunk; ++i) {
            for (int c = 0; c < buffer.channels; ++c) {
                target[c][i] = static_cast<float>(buffer.data[static_cast<size_t>((done + i) * buffer.channels + c)]);
            }
        }
        vorbis_analysis_wrote(&dsp, chunk);
        Drain(dsp, block, stream, out);
        done += chunk;
    }
    // Writing zero samples marks the end of the stream, which releases the last blocks for the
    // Drain below.
    vorbis_analysis_wrote(&dsp, 0);
    Drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page) != 0) {
        Write(out, page);
    }
    // The block and encoder state go before `info`, which the encoder state still refers to.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

}  // namespace lv::sound
