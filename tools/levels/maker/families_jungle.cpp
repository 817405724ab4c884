#include "family.h"

namespace lv::levels::maker {

std::vector<Family> JungleFamilies() {
    return {};
}

}  // namespace lv::levels::maker
