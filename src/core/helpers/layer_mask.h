#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace lv {

/// A physics layer mask: bit i stands for layer i.
class ILayerMask {
public:
    virtual ~ILayerMask() = default;
    [[nodiscard]] virtual int Mask() = 0;
};

class CombinedLayerMask final : public ILayerMask {
public:
    /// Sets bit (id modulo 32) for each id.
    void AddLayers(const std::vector<int>& ids);
    /// Sets the bit of each named physics layer; a name that names no layer adds nothing.
    void AddLayers(const std::vector<std::string>& names);
    [[nodiscard]] int Mask() override { return _mask; }

private:
    int _mask = 0;
};

/// An authored mask asset: layer ids and layer names combined into one bit set on first use, then kept.
class ScriptableLayerMask final : public ILayerMask {
public:
    void Describe(eng::Fields& fields) {
        fields.Add("layerIds", _layerIds);
        fields.Add("layerNames", _layerNames);
    }
    [[nodiscard]] int Mask() override;

    std::vector<int> _layerIds;
    std::vector<std::string> _layerNames;

private:
    std::optional<CombinedLayerMask> _combinedLayerMask;
};

}  // namespace lv
