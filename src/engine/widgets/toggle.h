#pragma once

#include <vector>

#include "engine/widgets/selectable.h"

namespace eng {

class Toggle;

/// Toggles of which at most one is on: turning one on turns the others off. Unless `allowSwitchOff` is set,
/// the one that is on cannot be turned off by a click.
class ToggleGroup final : public Component {
public:
    void Describe(Fields& fields) override;

    [[nodiscard]] bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    /// The toggle that is on, if any.
    [[nodiscard]] Ref<Toggle> ActiveToggle() const;

    void Add(const Ref<Toggle>& toggle);
    void Remove(const Toggle& toggle);
    /// `toggle` turned on: the others go off.
    void OnToggleOn(const Toggle& toggle);
    [[nodiscard]] bool AnyOtherOn(const Toggle& toggle) const;

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

/// An on/off switch: a click flips `IsOn`, whose stream gives the current value to each new subscriber and
/// then every change. Its `graphic` (a check mark) shows only while on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& event) override;

    [[nodiscard]] bool IsOn() const { return _isOn.Value(); }
    void SetIsOn(bool on);
    [[nodiscard]] const IReadOnlyReactiveProperty<bool>& OnValueChanged() const { return _isOn; }
    void SetGroup(const Ref<ToggleGroup>& group);
    /// The check mark, shown only while on.
    void SetGraphic(Ref<Graphic> graphic);

private:
    void ShowGraphic();

    ReactiveProperty<bool> _isOn{true};
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
};

}  // namespace eng
