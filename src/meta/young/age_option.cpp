/*
 * Stores the age first, so an item without a label still has it.
 */
#include "meta/young/age_option.h"

#include <string>

namespace lv {

void AgeOption::SetAge(int age) {
    _age = age;
    if (auto* label = _ageText.Get()) {
        label->SetText(std::to_string(age));
    }
}

}  // namespace lv
