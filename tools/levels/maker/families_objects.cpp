#include "family.h"

namespace lv::levels::maker {

std::vector<Family> ObjectFamilies() {
    return {};
}

}  // namespace lv::levels::maker
