/*
 * Edits one line of text held as code points, with a UTF-8 copy for readers and for the label.
 * Typed input passes through Filter, and edits after Awake end in Commit, which stores both forms,
 * refreshes the display and then notifies. Update reads the keyboard only while the field is
 * focused, and Refresh brings placeholder, label, scroll and caret in line with the state. Focus
 * is shared with UiSystem, and the end of an edit runs through OnFocusLost, whichever side started
 * it.
 */
#include "engine/widgets/text_field.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/ui_system.h"

namespace eng {

void TextField::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("textComponent", _textComponent);
    fields.Add("placeholder", _placeholder);
    fields.Add("text", _text);
    fields.Add("characterLimit", _characterLimit);
    fields.Add("contentType", _contentType);
    fields.Add("caretColor", _caretColor);
    fields.Add("caretWidth", _caretWidth);
}

// A text set beforehand is filtered here too, but stored directly and not through Commit, so
// subscribers are not told of the initial value.
void TextField::Awake() {
    Selectable::Awake();
    AttachText();
    _codePoints = Filter(DecodeUtf8(_text), {}, 0);
    _text = EncodeUtf8(_codePoints);
    _caret = _codePoints.size();
    Refresh();
}

void TextField::SetTextComponent(Ref<Text> text) {
    _textComponent = std::move(text);
    AttachText();
    Refresh();
}

void TextField::SetPlaceholder(Ref<Graphic> placeholder) {
    _placeholder = std::move(placeholder);
    Refresh();
}

// Can run repeatedly: the previous caret object is destroyed first, and the mask is added only
// where there is none. Without a scene no caret is made, which Refresh allows for.
void TextField::AttachText() {
    if (auto* caret = _caretObject.Get()) {
        GetEngine().GetWorld().Destroy(*caret);
        _caretObject = {};
    }
    if (auto* text = _textComponent.Get()) {
        text->SetWrap(false);
        GameObject& textObject = text->Object();
        if (!textObject.GetComponent<Mask>()) {
            textObject.AddComponent<Mask>();
        }
        if (Scene* scene = Object().GetScene()) {
            // The caret is a child of the label's object, so Refresh can place it relative to the
            // label's rectangle. It ignores raycasts so as not to take clicks meant for the field,
            // and stays inactive until Refresh shows it.
            auto caret = GetEngine().GetWorld().CreateObject("Caret", *scene, &textObject);
            caret->AddComponent<RectTransform>();
            auto image = caret->AddComponent<UiImage>();
            image->SetColor(_caretColor);
            image->SetRaycastTarget(false);
            caret->SetActive(false);
            _caretObject = Ref<GameObject>::To(*caret);
        }
    }
}

// Returns the part of the input that may be inserted; current itself is not changed. Rejected
// characters use up neither the limit nor a position. With a limit of 5 and 4 code points present,
// "ab" yields "a".
std::u32string TextField::Filter(std::u32string_view input, const std::u32string& current, size_t position) const {
    std::u32string accepted;
    for (char32_t c : input) {
        if (_characterLimit > 0 && current.size() + accepted.size() >= static_cast<size_t>(_characterLimit)) {
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            continue;  // line feeds, tabs and other controls: a single line of text
        }
        if (_contentType == ContentType::IntegerNumber) {
            bool digit = c >= U'0' && c <= U'9';
            // The position counts what was accepted so far, so a sign passes only as the very
            // first code point, and only if the text has none there. From "12-3" into an empty
            // field "123" remains, while "-5" at the start of "7" gives "-57".
            bool sign = c == U'-' && position + accepted.size() == 0 && (current.empty() || current[0] != U'-');
            if (!digit && !sign) {
                continue;
            }
            if (digit && position + accepted.size() == 0 && !current.empty() && current[0] == U'-') {
                continue;  // nothing goes before the sign
            }
        }
        accepted.push_back(c);
    }
    return accepted;
}

// Filtered as if typed into an empty field. The caret keeps its index where the new text is long
// enough and otherwise moves to the end.
void TextField::SetText(std::string text) {
    std::u32string value = Filter(DecodeUtf8(text), {}, 0);
    _caret = std::min(_caret, value.size());
    Commit(std::move(value));
}

// Shortens the text at once when it is too long, and subscribers hear of it. Raising the limit or
// setting 0 leaves the text alone.
void TextField::SetCharacterLimit(int limit) {
    _characterLimit = limit;
    if (limit > 0 && _codePoints.size() > static_cast<size_t>(limit)) {
        _caret = std::min(_caret, static_cast<size_t>(limit));
        Commit(_codePoints.substr(0, static_cast<size_t>(limit)));
    }
}

// An unchanged value is still redrawn, as the caret may have moved, but not announced. Subscribers
// are notified last, so they find text, caret and label already in agreement.
void TextField::Commit(std::u32string value) {
    if (value == _codePoints) {
        Refresh();
        return;
    }
    _codePoints = std::move(value);
    _text = EncodeUtf8(_codePoints);
    _caret = std::min(_caret, _codePoints.size());
    // Restarting the blink keeps the caret visible right after an edit.
    _blinkStart = GetEngine().GetTime().UnscaledTime();
    Refresh();
    _changed.OnNext(_text);
}

void TextField::Insert(std::u32string_view typed) {
    std::u32string accepted = Filter(typed, _codePoints, _caret);
    if (accepted.empty()) {
        return;
    }
    std::u32string value = _codePoints;
    value.insert(_caret, accepted);
    // The caret moves first because Commit redraws with it. Commit clamps it against the new text:
    // at 2 in "ab", inserting "cd" makes it 4, which is valid only once the new value is stored.
    _caret += accepted.size();
    Commit(std::move(value));
}

void TextField::Update() {
    if (!_focused) {
        return;
    }
    if (!IsInteractable()) {
        Unfocus();
        return;
    }
    Input& input = GetEngine().GetModule<UiSystem>().GetInput();
    // Typed text goes in before the frame's keys are handled, so a character and a Backspace that
    // arrive in the same frame cancel out when the character is accepted.
    if (!input.TextEntered().empty()) {
        Insert(DecodeUtf8(input.TextEntered()));
    }
    for (Key key : input.KeysPressed()) {
        // Copied anew for each key, since an earlier key in the same frame may have changed the
        // text.
        std::u32string value = _codePoints;
        switch (key) {
            case Key::Backspace:
                if (_caret > 0) {
                    value.erase(_caret - 1, 1);
                    --_caret;
                    Commit(std::move(value));
                }
                break;
            case Key::Delete:
                if (_caret < value.size()) {
                    value.erase(_caret, 1);
                    Commit(std::move(value));
                }
                break;
            case Key::Left:
                _caret = _caret > 0 ? _caret - 1 : 0;
                break;
            case Key::Right:
                _caret = std::min(_caret + 1, _codePoints.size());
                break;
            case Key::Home:
                _caret = 0;
                break;
            case Key::End:
                _caret = _codePoints.size();
                break;
            case Key::Enter:
            case Key::Escape:
            case Key::Tab:
                // Leaves at once: later keys of this frame are dropped, and the end of the edit
                // has already refreshed the display.
                Unfocus();
                return;
            case Key::Up:
            case Key::Down:
                break;
        }
        _blinkStart = GetEngine().GetTime().UnscaledTime();
    }
    // Needed in each focused frame even without input, because the blinking depends on the time.
    Refresh();
}

void TextField::OnDisable() {
    Selectable::OnDisable();
    // A field that is switched off must not keep text input running, so the edit ends here and
    // OnEndEdit is heard.
    Unfocus();
}

void TextField::OnPointerClick(const PointerEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Has to come before the caret is placed, because gaining focus puts the caret at the end. On
    // a field already focused it does nothing, and the click just moves the caret.
    Focus();
    if (auto* text = _textComponent.Get()) {
        _caret =
            std::min(text->CaretIndexAt(text->GetRectTransform().ScreenToLocal(event.position)), _codePoints.size());
    }
    Refresh();
}

void TextField::Focus() {
    if (_focused) {
        return;
    }
    auto& ui = GetEngine().GetModule<UiSystem>();
    ui.SetFocus(Ref<Component>::To(*this));
    _focused = true;
    _caret = _codePoints.size();
    _blinkStart = GetEngine().GetTime().UnscaledTime();
    // Started after SetFocus: should another field lose the focus there, its OnFocusLost stops
    // text input, which would undo an earlier start.
    ui.GetInput().StartTextInput();
    Refresh();
}

// Goes through UiSystem when that holds this field as focused, so both sides agree. Otherwise, or
// when the module is gone, the field ends the edit by itself.
void TextField::Unfocus() {
    if (!_focused) {
        return;
    }
    auto* ui = GetEngine().FindModule<UiSystem>();
    if (ui != nullptr && ui->Focused().Raw() == this) {
        ui->ClearFocus();  // which tells this field through OnFocusLost
    } else {
        OnFocusLost();
    }
}

void TextField::OnFocusLost() {
    if (!_focused) {
        return;
    }
    // Cleared before anything is called, so a subscriber that calls Unfocus again returns early
    // and the end of the edit is announced once.
    _focused = false;
    if (auto* ui = GetEngine().FindModule<UiSystem>()) {
        ui->GetInput().StopTextInput();
    }
    Refresh();
    _endEdit.OnNext(_text);
}

void TextField::Refresh() {
    Text* text = _textComponent.Get();
    if (auto* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_codePoints.empty());
    }
    if (text == nullptr) {
        return;
    }
    // Must precede CaretRect below, which measures the label's own text.
    text->SetText(_text);
    GameObject* caret = _caretObject.Get();
    if (!_focused) {
        text->SetScrollOffset(0);
        if (caret != nullptr) {
            caret->SetActive(false);
        }
        return;
    }
    // Keep the caret in view: scroll the text when the caret would leave its rectangle.
    Rect area = text->GetRectTransform().LocalRect();
    // CaretRect subtracts the scroll offset, so it is zeroed to get the unscrolled position. In an
    // area from 0 to 200, a caret at 230 and 3 wide needs a scroll of 33 and is then shown at 197.
    text->SetScrollOffset(0);
    Rect at = text->CaretRect(_caret);
    float scroll = std::max(0.f, at.x + _caretWidth - (area.x + area.width));
    text->SetScrollOffset(scroll);
    at.x -= scroll;
    if (caret == nullptr) {
        return;
    }
    // One cycle lasts a second of unscaled time, with the caret visible in the first half.
    double blink = std::fmod(GetEngine().GetTime().UnscaledTime() - _blinkStart, 1.0);
    caret->SetActive(blink < 0.5);
    if (auto rect = caret->GetComponent<RectTransform>()) {
        Vec2 centre = area.Center();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({_caretWidth, at.height});
        // Anchored to the label's centre, so the position is the distance between the two centres.
        // In the example above that is 197 + 1.5 - 100 = 98.5.
        rect->SetAnchoredPosition({at.x + _caretWidth / 2 - centre.x, at.y + at.height / 2 - centre.y});
    }
}

}  // namespace eng
