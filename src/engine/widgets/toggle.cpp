/*
 * Keeps an on/off state per toggle and lets a group hold at most one of its enabled toggles on.
 * Toggles join the group when enabled and leave it when disabled. SetIsOn asks the group whether
 * it may turn off, stores the value, and then has the group turn the others off through their own
 * SetIsOn.
 */
#include "engine/widgets/toggle.h"

#include <algorithm>

namespace eng {

void ToggleGroup::Describe(Fields& fields) {
    fields.Add("allowSwitchOff", _allowSwitchOff);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    for (auto& toggle : _toggles) {
        if (toggle && toggle->IsOn()) {
            return toggle;
        }
    }
    return {};
}

void ToggleGroup::Add(const Ref<Toggle>& toggle) {
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& held) { return held == toggle; })) {
        _toggles.push_back(toggle);
    }
}

// Also drops references whose toggle no longer exists.
void ToggleGroup::Remove(const Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& held) { return held.Raw() == &toggle || !held; });
}

void ToggleGroup::OnToggleOn(const Toggle& toggle) {
    // Works on a copy, since turning a toggle off notifies subscribers, and these may enable,
    // disable or regroup toggles and so change the list during the loop.
    auto toggles = _toggles;
    for (auto& other : toggles) {
        if (other && other.Raw() != &toggle && other->IsOn()) {
            other->SetIsOn(false);
        }
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const Ref<Toggle>& other) { return other && other.Raw() != &toggle && other->IsOn(); });
}

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("isOn", _isOn);
    fields.Add("group", _group);
    fields.Add("graphic", _graphic);
}

void Toggle::Awake() {
    Selectable::Awake();
    // Subscribing delivers the current value at once, which gives the graphic its initial state.
    _isOn.Subscribe([this](const bool&) { ShowGraphic(); }).AddTo(*this);
}

void Toggle::OnEnable() {
    if (auto* group = _group.Get()) {
        // Joining comes first: the others may turn off only if the group finds another toggle on,
        // and that is this one.
        group->Add(Ref<Toggle>::To(*this));
        if (IsOn()) {
            group->OnToggleOn(*this);
        }
    }
}

// The state and the group reference stay, so enabling the toggle again rejoins the group and, if
// it is on, turns the others off.
void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (auto* group = _group.Get()) {
        group->Remove(*this);
    }
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (auto* old = _group.Get()) {
        old->Remove(*this);
    }
    _group = group;
    // An inactive toggle just remembers the group; OnEnable joins it later.
    if (auto* joined = _group.Get(); joined != nullptr && IsActiveAndEnabled()) {
        joined->Add(Ref<Toggle>::To(*this));
        if (IsOn()) {
            joined->OnToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Ref<Graphic> graphic) {
    _graphic = std::move(graphic);
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    ToggleGroup* group = _group.Get();
    // A disabled group imposes no rules, so the toggle acts as if it had none.
    if (group != nullptr && !group->IsActiveAndEnabled()) {
        group = nullptr;
    }
    if (!on && group != nullptr && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) {
        return;  // the group keeps one toggle on
    }
    if (on == IsOn()) {
        return;
    }
    // Stored before the group is told. When B turns on while A is on, A's SetIsOn(false) passes
    // only because B already counts as on.
    _isOn.SetValue(on);
    if (on && group != nullptr) {
        group->OnToggleOn(*this);
    }
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!IsOn());
    }
}

// Hides the graphic by a tint with alpha 0 and leaves its enabled state untouched.
void Toggle::ShowGraphic() {
    if (auto* graphic = _graphic.Get()) {
        graphic->SetStateTint({1, 1, 1, IsOn() ? 1.f : 0.f});
    }
}

}  // namespace eng
