/*
 * Reports the region held in a field that keeps its initial value.
 */
#include "platform/region/region_service.h"

namespace lv {

ERegion RegionService::Region() const {
    return _region;
}

}  // namespace lv
