#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace lv::sound {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

/// Interleaved float samples. A circular buffer folds whatever rings past its end back onto its start, so that a
/// loop of it continues exactly as the music would.
struct Buffer {
    int channels = 1;
    int64_t frames = 0;
    bool circular = false;
    std::vector<double> data;

    Buffer(int channelCount, double seconds, bool wrap)
        : channels(channelCount),
          frames(static_cast<int64_t>(std::llround(seconds * kRate))),
          circular(wrap),
          data(static_cast<size_t>(frames * channelCount), 0.0) {}
    Buffer(int channelCount, int64_t frameCount, bool wrap)
        : channels(channelCount),
          frames(frameCount),
          circular(wrap),
          data(static_cast<size_t>(frames * channelCount), 0.0) {}

    void Add(int64_t frame, int channel, double value) {
        if (circular) {
            frame = ((frame % frames) + frames) % frames;
        } else if (frame < 0 || frame >= frames) {
            return;
        }
        data[static_cast<size_t>(frame * channels + channel)] += value;
    }
    /// Adds a mono value at a pan from -1 (left) to 1 (right), keeping its power.
    void AddPanned(int64_t frame, double value, double pan) {
        if (channels == 1) {
            Add(frame, 0, value);
            return;
        }
        double angle = (pan + 1) * std::numbers::pi / 4;
        Add(frame, 0, value * std::cos(angle) * std::numbers::sqrt2);
        Add(frame, 1, value * std::sin(angle) * std::numbers::sqrt2);
    }
    void Mix(const Buffer& other, double gain);
};

/// A small deterministic generator, so that every run writes the same files.
class Noise {
public:
    explicit Noise(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    /// Uniform in [-1, 1).
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 7;
        _state ^= _state << 17;
        return static_cast<double>(_state >> 11) / static_cast<double>(1ull << 52) - 1;
    }
    double Between(double low, double high) { return low + (Next() + 1) / 2 * (high - low); }

private:
    uint64_t _state;
};

/// An equal-tempered pitch in hertz from a MIDI note number (69 is A4).
inline double Hertz(double note) {
    return 440 * std::pow(2.0, (note - 69) / 12);
}

/// A raised-cosine rise from 0 to 1 over `length`.
inline double Rise(double t, double length) {
    if (t <= 0) {
        return 0;
    }
    return t >= length ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

/// A two-pole resonant filter, of the usual cookbook forms.
class Biquad {
public:
    static Biquad LowPass(double frequency, double q);
    static Biquad BandPass(double frequency, double q);
    static Biquad HighPass(double frequency, double q);
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}
    double Process(double x) {
        double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// Causal effects over a whole buffer. For a circular buffer they run twice around and keep the second lap, so
/// that the effect's memory at the start is what the end left in it.
void Process(Buffer& buffer, const std::function<void(std::vector<double>& channel, int index)>& effect);
/// A gentle low-pass on every channel.
void Soften(Buffer& buffer, double frequency);
/// A small room: parallel damped combs into all-passes, mixed in at `wet`.
void Room(Buffer& buffer, double wet, double size, double damping);
/// A stereo echo `delay` seconds apart, each repeat `feedback` as loud and on the other side.
void Echo(Buffer& buffer, double delay, double feedback, double wet);

/// Scales the buffer so that its RMS is `rmsDecibels`, or its peak `peakLimit` when that is lower.
void Normalise(Buffer& buffer, double rmsDecibels, double peakLimit);
/// The same with the loudest 100 ms window's RMS in place of the whole buffer's.
void NormaliseLoudest(Buffer& buffer, double rmsDecibels, double peakLimit);
/// Fades the last `seconds` out and drops trailing silence.
void Finish(Buffer& buffer, double fadeSeconds);

/// Encodes the buffer as Ogg Vorbis at a quality from 0 to 1 into `path`.
void WriteOgg(const Buffer& buffer, const std::string& path, float quality);

}  // namespace lv::sound
