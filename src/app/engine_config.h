#pragma once

#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace lv {

/// The engine's authored set-up: physics layer names (index = layer number), which of them never collide, and the
/// sorting layers from back to front.
struct EngineConfig {
    struct LayerPair {
        std::string a;
        std::string b;
        void Describe(eng::Fields& fields) {
            fields.Add("a", a);
            fields.Add("b", b);
        }
    };
    std::vector<std::string> physicsLayers;
    std::vector<LayerPair> ignoredCollisions;
    std::vector<std::string> sortingLayers;

    void Describe(eng::Fields& fields) {
        fields.Add("physicsLayers", physicsLayers);
        fields.Add("ignoredCollisions", ignoredCollisions);
        fields.Add("sortingLayers", sortingLayers);
    }
};

}  // namespace lv
