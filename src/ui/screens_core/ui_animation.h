#pragma once

#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/widgets/rect_transform.h"

namespace lv {

/// How a panel looks shown and hidden, and the tweens between the two. Authored as a JSON asset whose "kind" is
/// "Fade" or "Scale". Every tween runs in unscaled time, so panels animate while the game is paused.
class ScriptableUIAnimation {
public:
    virtual ~ScriptableUIAnimation() = default;
    /// The fully shown look, at once.
    virtual void Show(eng::RectTransform& target) = 0;
    /// The fully hidden look, at once.
    virtual void Hide(eng::RectTransform& target) = 0;
    /// Puts the panel in its hidden look and starts a tween to the shown one.
    virtual eng::Tween ShowAnimation(eng::RectTransform& target) = 0;
    /// Starts a tween from the current look to the hidden one.
    virtual eng::Tween HideAnimation(eng::RectTransform& target) = 0;
};

/// Fades the group alpha of the panel's object; a canvas group is added to it when it has none.
class FadeUIAnimation final : public ScriptableUIAnimation {
public:
    void Describe(eng::Fields& fields);
    void Show(eng::RectTransform& target) override;
    void Hide(eng::RectTransform& target) override;
    eng::Tween ShowAnimation(eng::RectTransform& target) override;
    /// Always starts from full opacity.
    eng::Tween HideAnimation(eng::RectTransform& target) override;

private:
    float _hideDuration = 0.3f;  // seconds
    float _showDuration = 0.3f;
    eng::Ease _ease = eng::Ease::Unset;
};

/// Scales the panel uniformly. Its tweens keep the default ease: `ease` is read but not applied.
class ScaleUIAnimation final : public ScriptableUIAnimation {
public:
    void Describe(eng::Fields& fields);
    void Show(eng::RectTransform& target) override;
    void Hide(eng::RectTransform& target) override;
    /// Always grows from scale 0, whatever `hideScale` is.
    eng::Tween ShowAnimation(eng::RectTransform& target) override;
    eng::Tween HideAnimation(eng::RectTransform& target) override;

private:
    float _hideDuration = 0.3f;
    float _showDuration = 0.3f;
    float _showScale = 1;
    float _hideScale = 0;
    eng::Ease _ease = eng::Ease::Unset;
};

/// The two sorting orders of a screen or popup canvas: in front while shown, behind while hiding.
class CanvasForegroundBackgroundSettings {
public:
    void Describe(eng::Fields& fields) {
        fields.Add("backgroundSortingOrder", _backgroundSortingOrder);
        fields.Add("foregroundSortingOrder", _foregroundSortingOrder);
    }
    [[nodiscard]] int BackgroundSortingOrder() const { return _backgroundSortingOrder; }
    [[nodiscard]] int ForegroundSortingOrder() const { return _foregroundSortingOrder; }

private:
    int _backgroundSortingOrder = 0;
    int _foregroundSortingOrder = 0;
};

/// One canvas's fixed sorting order.
class CanvasSortOrderParams {
public:
    void Describe(eng::Fields& fields) { fields.Add("sortingOrder", _sortingOrder); }
    [[nodiscard]] int SortingOrder() const { return _sortingOrder; }

private:
    int _sortingOrder = 0;
};

/// Lets content load the animation and canvas-order assets above.
void RegisterUiAnimationAssets(eng::Engine& engine);

}  // namespace lv
