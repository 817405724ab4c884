#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

namespace lv {

/// A button view with an icon, a caption and a highlight: level buttons, level-group boxes and shop items.
class CustomizableButton : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;

    void SetIcon(std::shared_ptr<eng::Sprite> sprite);
    /// Shows the text as given: callers pass translated texts.
    void SetText(const std::string& text);
    /// Each call adds one more listener; none is removed.
    void AddClickEvent(std::function<void()> action);
    /// On: the icon tinted with the fade colour; off: opaque white.
    void SetFade(bool state);
    /// Keeps the highlight's colour and sets its alpha to 1 or 0.
    void SetHighlight(bool state);
    void SetInteractable(bool state);

private:
    eng::Ref<eng::UiImage> _image;
    eng::Ref<eng::Text> _text;
    eng::Ref<eng::Button> _button;
    eng::Ref<eng::UiImage> _highlight;
    eng::Color _fadeColor{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace lv
