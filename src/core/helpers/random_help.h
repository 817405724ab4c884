#pragma once

#include <stdexcept>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/fields.h"

namespace lv {

/// Uniform random values from the engine's one generator.
namespace RandomHelp {
/// +1 or -1 with equal chance.
inline int Sign() {
    return eng::Engine::Current().GetRandom().Range(0, 2) == 0 ? -1 : 1;
}
}  // namespace RandomHelp

/// An authored range of floats; `Randomized` includes both ends.
struct FloatRange {
    float _min = 0;
    float _max = 0;
    void Describe(eng::Fields& fields) {
        fields.Add("min", _min);
        fields.Add("max", _max);
    }
    [[nodiscard]] float Randomized() const { return eng::Engine::Current().GetRandom().Range(_min, _max); }
};

/// An authored range of ints; `Randomized` excludes the maximum (equal bounds give the minimum).
struct IntRange {
    int _min = 0;
    int _max = 0;
    void Describe(eng::Fields& fields) {
        fields.Add("min", _min);
        fields.Add("max", _max);
    }
    [[nodiscard]] int Randomized() const { return eng::Engine::Current().GetRandom().Range(_min, _max); }
};

/// Accessors of the last and of a random element; each needs a non-empty list and raises on an empty one.
namespace List {
template <class T>
T& GetLast(std::vector<T>& list) {
    return list.at(list.size() - 1);
}
template <class T>
const T& GetLast(const std::vector<T>& list) {
    return list.at(list.size() - 1);
}
template <class T>
T GetAndRemoveLast(std::vector<T>& list) {
    T last = std::move(list.at(list.size() - 1));
    list.pop_back();
    return last;
}
template <class T>
const T& GetRandom(const std::vector<T>& list) {
    if (list.empty()) {
        throw std::out_of_range("Index was out of range");
    }
    return list[static_cast<size_t>(eng::Engine::Current().GetRandom().Range(0, static_cast<int>(list.size())))];
}
}  // namespace List

}  // namespace lv
