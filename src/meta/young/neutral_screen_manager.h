#pragma once

#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/widgets/selectable.h"
#include "meta/young/age_option.h"
#include "meta/young/snap_scrolling.h"

namespace lv {

/// The root of the age screen: the apply button is interactable while an age (not the list's header) is
/// selected, and pressing it hands that age on.
class NeutralScreenManager final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;

    /// The selected age, each time the apply button is pressed on one.
    [[nodiscard]] const eng::IObservable<int>& OnUserAgeApplied() const { return _onUserAgeApplied; }
    void ApplyUserAge();

private:
    void AgeOptionChangeHandler(const AgeOption& option);

    eng::Ref<SnapScrolling> _snapScrollingAge;
    eng::Ref<eng::Button> _applyButton;
    eng::Subject<int> _onUserAgeApplied;
};

}  // namespace lv
