#include "family.h"

namespace lv::levels::maker {

std::vector<Family> WaterFamilies() {
    return {};
}

}  // namespace lv::levels::maker
