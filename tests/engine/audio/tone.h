#pragma once

#include <cstdint>
#include <vector>

namespace eng::testing {

/// An Ogg Vorbis file of a sine tone, the same in every channel.
std::vector<uint8_t> EncodeTone(int rate, int channels, int frames, float frequency, float amplitude);

/// The largest absolute sample, and the root mean square, of interleaved samples from `first` to `last`.
float Peak(const std::vector<float>& samples, size_t first = 0, size_t last = SIZE_MAX);
float Rms(const std::vector<float>& samples, size_t first = 0, size_t last = SIZE_MAX);

}  // namespace eng::testing
