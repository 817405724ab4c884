#pragma once

#include <cstdint>
#include <vector>

namespace lv::levels::maker {

/// The maker's source of chances: the same seed gives the same levels on every machine and library.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    /// The next 64 random bits.
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A number in [low, high).
    float Range(float low, float high) {
        return low + (high - low) * static_cast<float>(static_cast<double>(Next() >> 11) * 0x1.0p-53);
    }
    /// A whole number in [low, high].
    int Int(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }
    bool Chance(float p) { return Range(0, 1) < p; }
    /// -1 or 1.
    float Side() { return Chance(0.5f) ? -1.f : 1.f; }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(Int(0, static_cast<int>(from.size()) - 1))];
    }

private:
    uint64_t _state;
};

}  // namespace lv::levels::maker
