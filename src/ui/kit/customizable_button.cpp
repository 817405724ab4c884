/*
 * Passes the button's look and behaviour on to the widgets bound through Describe. The setters use
 * those references without a check, so they must be bound before any call.
 */
#include "ui/kit/customizable_button.h"

namespace lv {

void CustomizableButton::Describe(eng::Fields& fields) {
    fields.Add("image", _image);
    fields.Add("text", _text);
    fields.Add("button", _button);
    fields.Add("highlight", _highlight);
    fields.Add("fadeColor", _fadeColor);
}

void CustomizableButton::SetIcon(std::shared_ptr<eng::Sprite> sprite) {
    _image->SetSprite(std::move(sprite));
}

void CustomizableButton::SetText(const std::string& text) {
    _text->SetText(text);
}

void CustomizableButton::AddClickEvent(std::function<void()> action) {
    _button->OnClick().Subscribe(std::move(action)).AddTo(*this);
}

void CustomizableButton::SetFade(bool state) {
    _image->SetColor(state ? _fadeColor : eng::Color{1, 1, 1, 1});
}

void CustomizableButton::SetHighlight(bool state) {
    // Only the alpha changes: the highlight's object stays active and its authored red, green and
    // blue survive any number of switches.
    auto color = _highlight->GetColor();
    color.a = state ? 1.0f : 0.0f;
    _highlight->SetColor(color);
}

void CustomizableButton::SetInteractable(bool state) {
    _button->SetInteractable(state);
}

}  // namespace lv
