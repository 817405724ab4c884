/*
 * Drives one panel through show and hide, keeping its active flag, canvas order and four events in
 * step. Initialize has to run once first. Both directions finish the tween kept in
 * _currentAnimation before starting their own, and the returned task ends with the new tween, or
 * at once when the animation is skipped.
 */
#include "ui/screens_core/animated_ui_panel.h"

#include "engine/core/errors.h"
#include "engine/scene/game_object.h"

namespace lv {

void AnimatedUIPanel::Describe(eng::Fields& fields) {
    fields.Add("targetCanvas", _targetCanvas);
    fields.Add("panel", _panel);
    fields.Add("canvasSettings", _canvasSettings);
    fields.Add("animation", _animation);
}

void AnimatedUIPanel::Initialize() {
    if (_initialized) {
        throw eng::Error("Already initialized");
    }
    _panel->Object().SetActive(false);
    _initialized = true;
}

void AnimatedUIPanel::CompleteRunningAnimation() {
    if (_currentAnimation.IsActive()) {
        _currentAnimation.Complete();
    }
}

eng::Task<> AnimatedUIPanel::Show(bool skipAnimation) {
    if (!_initialized) {
        throw eng::Error("UI panel not initialized");
    }
    // Has to come before SetActive(true): completing a running hide deactivates the panel, which
    // would otherwise undo this show.
    CompleteRunningAnimation();
    _panel->Object().SetActive(true);
    _targetCanvas->SetSortingOrder(_canvasSettings->ForegroundSortingOrder());
    if (skipAnimation) {
        _animation->Show(*_panel);
        _onShowStart.OnNext();
        _onShowEnd.OnNext();
        co_return;
    }
    _onShowStart.OnNext();
    auto tween = _animation->ShowAnimation(*_panel);
    // The tween may outlive the component, so the callback holds a weak reference and does nothing
    // once the panel component is gone.
    tween.OnComplete([weak = eng::Ref<AnimatedUIPanel>::To(*this)] {
        if (auto self = weak.Get()) {
            self->_onShowEnd.OnNext();
        }
    });
    _currentAnimation = tween;
    co_await tween.AwaitCompletion();
}

eng::Task<> AnimatedUIPanel::Hide(bool skipAnimation) {
    if (!_initialized) {
        throw eng::Error("UI panel not initialized");
    }
    CompleteRunningAnimation();
    _targetCanvas->SetSortingOrder(_canvasSettings->BackgroundSortingOrder());
    if (skipAnimation) {
        _animation->Hide(*_panel);
        // A skipped hide deactivates the panel before either event fires; an animated one keeps it
        // active until the tween completes, so the motion stays visible.
        _panel->Object().SetActive(false);
        _onHideStart.OnNext();
        _onHideEnd.OnNext();
        co_return;
    }
    _onHideStart.OnNext();
    auto tween = _animation->HideAnimation(*_panel);
    // Unscaled time lets the hide finish, and its awaiter resume, even while game time is stopped.
    tween.SetUpdate(eng::TimeMode::Unscaled);
    tween.OnComplete([weak = eng::Ref<AnimatedUIPanel>::To(*this)] {
        if (auto self = weak.Get()) {
            if (self->_panel) {
                self->_panel->Object().SetActive(false);
            }
            self->_onHideEnd.OnNext();
        }
    });
    _currentAnimation = tween;
    co_await tween.AwaitCompletion();
}

}  // namespace lv
