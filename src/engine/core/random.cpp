/*
 * Expands a 64-bit seed into four state words, then steps them once for each draw. Integer and
 * float results all come from the same stream, so adding or reordering draws changes the ones
 * after it.
 */
#include "engine/core/random.h"

namespace eng {
namespace {

// `k` must be 1 to 31: a shift by 32 bits is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t mix = seed;
    uint64_t a = SplitMix(mix);
    uint64_t b = SplitMix(mix);
    // The two mixed values always differ, so even seed 0 cannot give the all-zero state, on which
    // the generator would stick.
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the 32-bit draw to the span and keeps the high half. For Range(10, 16) a draw of
    // 0x80000000 gives 10 + 3 = 13. The 64-bit types hold spans wider than an int.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Value() {
    // A float holds 24 bits exactly, so the top 24 are used.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace eng
