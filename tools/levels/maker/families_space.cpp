#include "family.h"

namespace lv::levels::maker {

std::vector<Family> SpaceFamilies() {
    return {};
}

}  // namespace lv::levels::maker
