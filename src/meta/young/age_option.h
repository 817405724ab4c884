#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/text.h"

namespace lv {

/// One item of the age list: an age and the label that shows it. The list's header and trailing items keep age 0
/// and their authored label.
class AgeOption final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("ageText", _ageText); }

    [[nodiscard]] int Age() const { return _age; }
    /// Sets the age and shows the number.
    void SetAge(int age);

private:
    eng::Ref<eng::Text> _ageText;
    int _age = 0;
};

}  // namespace lv
