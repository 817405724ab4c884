#pragma once

#include <array>
#include <string>

#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

namespace eng {

enum class ContentType {
    Standard,
    /// Digits, with a minus sign allowed at the start.
    IntegerNumber,
};
template <>
struct EnumNames<ContentType> {
    static constexpr std::array values{std::pair{ContentType::Standard, "Standard"},
                                       std::pair{ContentType::IntegerNumber, "IntegerNumber"}};
};

/// A single line of text that the player types into. A click focuses it (and shows the on-screen keyboard
/// where there is one); typed text goes in at the caret, Backspace and Delete remove, Left, Right, Home and End
/// move the caret, and Enter, Escape or a press elsewhere ends the edit. `characterLimit` (0: none) counts code
/// points. `placeholder` shows while the text is empty. The text shows in `textComponent`, scrolled so the caret
/// stays in view, and clipped to its rectangle.
class TextField final : public Selectable, public IPointerClickHandler, public IFocusable {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnFocusLost() override;

    [[nodiscard]] const std::string& GetText() const { return _text; }
    /// Filtered by the content type and cut to the limit; `OnValueChanged` hears a change.
    void SetText(std::string text);
    [[nodiscard]] bool IsFocused() const { return _focused; }
    void Focus();
    /// Ends the edit: `OnEndEdit` hears the text.
    void Unfocus();
    [[nodiscard]] size_t CaretIndex() const { return _caret; }
    [[nodiscard]] int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    void SetContentType(ContentType type) { _contentType = type; }
    /// The label that shows the text, and what shows while it is empty.
    void SetTextComponent(Ref<Text> text);
    void SetPlaceholder(Ref<Graphic> placeholder);

    [[nodiscard]] const IObservable<std::string>& OnValueChanged() const { return _changed; }
    [[nodiscard]] const IObservable<std::string>& OnEndEdit() const { return _endEdit; }

private:
    /// Keeps what the content type allows, at `position` of `current`, within the limit.
    [[nodiscard]] std::u32string Filter(std::u32string_view input, const std::u32string& current,
                                        size_t position) const;
    void Insert(std::u32string_view typed);
    void Commit(std::u32string value);
    void Refresh();
    /// Prepares the label: no wrapping, clipped, with a caret.
    void AttachText();

    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Color _caretColor{0.29f, 0.196f, 0.157f, 1};
    float _caretWidth = 3;

    std::u32string _codePoints;
    size_t _caret = 0;
    bool _focused = false;
    double _blinkStart = 0;
    Ref<GameObject> _caretObject;
    Subject<std::string> _changed;
    Subject<std::string> _endEdit;
};

}  // namespace eng
