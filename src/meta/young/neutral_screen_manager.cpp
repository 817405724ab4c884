/*
 * Links the list's selection to the apply button: a selection change decides whether it can be
 * pressed, and a press reads the selection afresh and publishes its age.
 */
#include "meta/young/neutral_screen_manager.h"

namespace lv {

void NeutralScreenManager::Describe(eng::Fields& fields) {
    fields.Add("snapScrollingAge", _snapScrollingAge);
    fields.Add("applyButton", _applyButton);
}

void NeutralScreenManager::Awake() {
    // Both end with this component.
    _applyButton->OnClick().Subscribe([this] { ApplyUserAge(); }).AddTo(*this);
    _snapScrollingAge->OnAgeOptionChanged()
        .Subscribe([this](const eng::Ref<AgeOption>& option) { AgeOptionChangeHandler(*option); })
        .AddTo(*this);
}

void NeutralScreenManager::ApplyUserAge() {
    auto current = _snapScrollingAge->GetCurrentElement();
    // The list starts on the header without reporting a change, so age 0 is ruled out here too.
    if (current && current->Age() != 0) {
        _onUserAgeApplied.OnNext(current->Age());
    }
}

void NeutralScreenManager::AgeOptionChangeHandler(const AgeOption& option) {
    _applyButton->SetInteractable(option.Age() != 0);
}

}  // namespace lv
