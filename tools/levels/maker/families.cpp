/*
 * Joins the families of five groups into one list, in the order the loop names the groups.
 */
#include "family.h"

namespace lv::levels::maker {

std::vector<Family> AllFamilies() {
    std::vector<Family> all;
    for (auto group : {ShelterFamilies, ObjectFamilies, SpaceFamilies, WaterFamilies, JungleFamilies}) {
        for (auto& family : group()) {
            all.push_back(std::move(family));
        }
    }
    return all;
}

}  // namespace lv::levels::maker
