#pragma once

namespace lv {

/// Where the player plays; a few features differ by region.
enum class ERegion : int { Global = 0, Russia = 1 };

class IRegionService {
public:
    virtual ~IRegionService() = default;
    [[nodiscard]] virtual ERegion Region() const = 0;
};

/// This build is the same everywhere: the region is always `Global`.
class RegionService final : public IRegionService {
public:
    [[nodiscard]] ERegion Region() const override;

private:
    ERegion _region = ERegion::Global;
};

}  // namespace lv
