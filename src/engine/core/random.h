#pragma once

#include <cstdint>

namespace eng {

/// The engine's one random generator (xoshiro128**): the same seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 0x5EED) { Seed(seed); }
    void Seed(uint64_t seed);

    /// A uniform integer in [min, max); equal bounds (or max below min) give min.
    int Range(int min, int max);
    /// A uniform float in [min, max], both ends included.
    float Range(float min, float max);
    /// A uniform float in [0, 1].
    float Value();
    uint32_t NextUInt();

private:
    uint32_t _state[4]{};
};

}  // namespace eng
