#pragma once

#include <array>
#include <memory>

#include "engine/reactive/observable.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_event.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/pointer.h"

namespace eng {

enum class Transition {
    None,
    /// The target graphic's state tint follows the state.
    ColorTint,
    /// The target image shows the pressed or disabled sprite in those states.
    SpriteSwap,
};
template <>
struct EnumNames<Transition> {
    static constexpr std::array values{std::pair{Transition::None, "None"},
                                       std::pair{Transition::ColorTint, "ColorTint"},
                                       std::pair{Transition::SpriteSwap, "SpriteSwap"}};
};

/// The base of the controls: an interactable flag (which every canvas group above must allow too), a pressed
/// state from pointer down to pointer up, and the look of the normal, pressed and disabled states on a target
/// graphic (its own object's graphic when none is set).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    /// Its own flag, and every canvas group above allows interaction.
    [[nodiscard]] bool IsInteractable() const;
    void SetInteractable(bool interactable);
    [[nodiscard]] bool IsPressed() const { return _pressed; }
    [[nodiscard]] Ref<Graphic> TargetGraphic() const { return _targetGraphic; }

protected:
    /// The pressed state began or ended (also when it ends because the control is disabled).
    virtual void OnPressedChanged(bool pressed) {}
    void ApplyState();

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _targetGraphic;
    Color _normalColor{1, 1, 1, 1};
    Color _pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<Sprite> _pressedSprite;
    std::shared_ptr<Sprite> _disabledSprite;
    bool _pressed = false;
};

/// A button: a click (press and release on it while it is interactable) raises `OnClick` and the authored
/// `onClick` listeners. While pressed its `content` (the face and label of a chunky button) sinks by
/// `pressDepth` canvas units.
class Button final : public Selectable, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(const PointerEventData& event) override;

    /// Each click; authored listeners hear it first.
    [[nodiscard]] const IObservable<>& OnClick() const { return _onClick.AsObservable(); }
    /// What sinks while the button is held, and how far (canvas units).
    void SetContent(Ref<RectTransform> content, float pressDepth) {
        _content = std::move(content);
        _pressDepth = pressDepth;
    }

private:
    void OnPressedChanged(bool pressed) override;

    SceneEvent _onClick;
    Ref<RectTransform> _content;
    float _pressDepth = 6;
    float _sunk = 0;
};

}  // namespace eng
