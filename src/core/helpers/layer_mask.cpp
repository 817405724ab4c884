/*
 * Builds masks by OR-ing bits in, so repeated ids or names change nothing and no bit is ever
 * cleared.
 */
#include "core/helpers/layer_mask.h"

#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"

namespace lv {

void CombinedLayerMask::AddLayers(const std::vector<int>& ids) {
    for (int id : ids) {
        // The second modulo lifts negative ids into 0 to 31: -1 becomes 31, and 33 becomes 1.
        int bit = ((id % 32) + 32) % 32;
        _mask |= static_cast<int>(1u << bit);
    }
}

void CombinedLayerMask::AddLayers(const std::vector<std::string>& names) {
    auto& physics = eng::Engine::Current().GetModule<eng::Physics>();
    for (auto& name : names) {
        int layer = physics.LayerFromName(name);
        if (layer >= 0) {
            _mask |= static_cast<int>(1u << layer);
        }
    }
}

int ScriptableLayerMask::Mask() {
    // Later edits to either list have no effect once the mask exists.
    if (!_combinedLayerMask) {
        _combinedLayerMask.emplace();
        _combinedLayerMask->AddLayers(_layerIds);
        _combinedLayerMask->AddLayers(_layerNames);
    }
    return _combinedLayerMask->Mask();
}

}  // namespace lv
