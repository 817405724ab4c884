#pragma once

// Reads Ogg Vorbis from memory; used by clips and streamed voices of this folder only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Decodes an Ogg Vorbis file held in memory to 16-bit interleaved samples. Raises `ContentError` when the bytes
/// are not Ogg Vorbis, or have more than two channels.
class OggDecoder {
public:
    explicit OggDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes);
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;
    ~OggDecoder();

    [[nodiscard]] int Channels() const { return _channels; }
    [[nodiscard]] int SampleRate() const { return _sampleRate; }
    /// Frames (samples per channel) in the whole file.
    [[nodiscard]] int64_t Frames() const { return _frames; }

    /// Decodes up to `frames` frames into `out` (room for `frames * Channels()` samples); fewer at the end,
    /// 0 once the end is reached.
    int Read(int16_t* out, int frames);
    /// Back to the first frame.
    void Rewind();

private:
    struct State;
    std::unique_ptr<State> _state;
    int _channels = 0;
    int _sampleRate = 0;
    int64_t _frames = 0;
};

}  // namespace eng
