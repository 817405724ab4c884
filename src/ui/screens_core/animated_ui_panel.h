#pragma once

#include "engine/async/task.h"
#include "engine/content/asset.h"
#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/screens_core/ui_animation.h"

namespace lv {

/// Shows and hides the root panel of a screen or popup with its authored animation, and puts its canvas in front
/// while it shows and behind while it hides. A new show or hide first completes the running one (its end step and
/// end event run, and the task that waited for it completes). Animations run in unscaled time.
class AnimatedUIPanel : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;

    /// Deactivates the panel, so it starts hidden. Raises "Already initialized" when called again.
    void Initialize();
    /// Fails "UI panel not initialized" before `Initialize`, changing nothing.
    virtual eng::Task<> Show(bool skipAnimation);
    virtual eng::Task<> Hide(bool skipAnimation);

    [[nodiscard]] const eng::IObservable<>& OnShowStart() const { return _onShowStart; }
    [[nodiscard]] const eng::IObservable<>& OnShowEnd() const { return _onShowEnd; }
    [[nodiscard]] const eng::IObservable<>& OnHideStart() const { return _onHideStart; }
    [[nodiscard]] const eng::IObservable<>& OnHideEnd() const { return _onHideEnd; }
    [[nodiscard]] bool IsInitialized() const { return _initialized; }
    /// A show or hide is under way.
    [[nodiscard]] bool IsAnimating() const { return _currentAnimation.IsValid() && _currentAnimation.IsActive(); }

private:
    void CompleteRunningAnimation();

    eng::Ref<eng::Canvas> _targetCanvas;
    eng::Ref<eng::RectTransform> _panel;
    eng::Asset<CanvasForegroundBackgroundSettings> _canvasSettings;
    eng::Asset<ScriptableUIAnimation> _animation;
    eng::Tween _currentAnimation;
    bool _initialized = false;
    eng::Subject<> _onShowStart;
    eng::Subject<> _onShowEnd;
    eng::Subject<> _onHideStart;
    eng::Subject<> _onHideEnd;
};

}  // namespace lv
