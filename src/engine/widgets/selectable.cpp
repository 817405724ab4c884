/*
 * Tracks whether a control is pressed and usable, and shows that on a target graphic; the button
 * adds a click event and a sinking face. Pointer events, disabling and SetInteractable change the
 * pressed flag, tell subclasses through OnPressedChanged and then refresh the look with
 * ApplyState. The flag is set before the hook runs, and the hook is called only when the flag
 * really changes, so presses and releases come in pairs.
 */
#include "engine/widgets/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/widgets/canvas.h"

namespace eng {

void Selectable::Describe(Fields& fields) {
    fields.Add("interactable", _interactable);
    fields.Add("transition", _transition);
    fields.Add("targetGraphic", _targetGraphic);
    fields.Add("normalColor", _normalColor);
    fields.Add("pressedColor", _pressedColor);
    fields.Add("disabledColor", _disabledColor);
    fields.Add("pressedSprite", _pressedSprite);
    fields.Add("disabledSprite", _disabledSprite);
}

void Selectable::Awake() {
    // Must come before ApplyState, which does nothing without a graphic.
    if (!_targetGraphic) {
        _targetGraphic = GetComponent<Graphic>();
    }
    ApplyState();
}

void Selectable::OnDisable() {
    if (_pressed) {
        _pressed = false;
        OnPressedChanged(false);
    }
    ApplyState();
}

void Selectable::LateUpdate() {
    // Repeated each frame because a canvas group further up can change without this control being
    // told.
    ApplyState();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) {
        return false;
    }
    // Starts at the control's own object, so a group there counts too. Disabled or destroyed
    // groups have no say.
    for (const GameObject* object = &Object(); object != nullptr; object = object->Parent()) {
        for (auto& component : object->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->IsEnabled() && !group->IsDestroyed() && !group->Interactable()) {
                return false;
            }
        }
    }
    return true;
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable && _pressed) {
        _pressed = false;
        OnPressedChanged(false);
    }
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    // A second pointer going down during a press is ignored.
    if (!IsInteractable() || _pressed) {
        return;
    }
    _pressed = true;
    OnPressedChanged(true);
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    // Interactability is not checked here, so a press still ends if a canvas group blocked the
    // control meanwhile.
    if (!_pressed) {
        return;
    }
    _pressed = false;
    OnPressedChanged(false);
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* graphic = _targetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    bool enabled = IsInteractable();
    switch (_transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            // Disabled wins over pressed, which matters when a group blocks the control in
            // mid-press.
            graphic->SetStateTint(!enabled ? _disabledColor : _pressed ? _pressedColor : _normalColor);
            break;
        case Transition::SpriteSwap:
            if (auto* image = dynamic_cast<UiImage*>(graphic)) {
                // Null clears the override in the normal state.
                image->SetOverrideSprite(!enabled ? _disabledSprite : _pressed ? _pressedSprite : nullptr);
            }
            break;
    }
}

void Button::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("onClick", _onClick);
    fields.Add("content", _content);
    fields.Add("pressDepth", _pressDepth);
}

void Button::OnPointerClick(const PointerEventData& event) {
    // Checked again at the click, since the button may have been disabled after the press.
    if (IsActiveAndEnabled() && IsInteractable()) {
        _onClick.Invoke();
    }
}

void Button::OnPressedChanged(bool pressed) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        _sunk = 0;
        return;
    }
    // _sunk records the distance actually applied, so the release undoes exactly that even if
    // _pressDepth changed in between. Moving relative to the current position keeps other moves: y
    // 10 sinks to 4 at depth 6, and returns to 10.
    if (pressed && _sunk == 0) {
        _sunk = _pressDepth;
        content->SetAnchoredPosition(content->AnchoredPosition() - Vec2{0, _sunk});
    } else if (!pressed && _sunk != 0) {
        content->SetAnchoredPosition(content->AnchoredPosition() + Vec2{0, _sunk});
        _sunk = 0;
    }
}

}  // namespace eng
