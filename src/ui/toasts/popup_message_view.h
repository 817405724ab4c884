#pragma once

#include <memory>
#include <string>

#include "core/config/configurations.h"
#include "engine/di/container.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"
#include "meta/audio/sound_service.h"
#include "ui/toasts/popup_message_service.h"

namespace lv {

/// The toast scene's root: one panel per message type and one running toast at a time.
class IPopupMessageView {
public:
    virtual ~IPopupMessageView() = default;
    virtual eng::Task<> InitializeAsync() = 0;
    virtual void ShowMessage(const std::string& text, PopupMessageType type) = 0;
};

/// Grows a panel in, holds it, shrinks it away, in unscaled time with one ease over the whole run. A new toast
/// ends the running one at once (its panel back at scale 0 and transparent). Red toasts play the error sound.
class PopupMessageView final : public eng::Component, public IPopupMessageView {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_soundService); }
    void OnDestroy() override { _animation.Kill(); }

    /// Puts every panel at scale 0; completes at once.
    eng::Task<> InitializeAsync() override;
    /// A type outside the four is ignored.
    void ShowMessage(const std::string& text, PopupMessageType type) override;

private:
    eng::Inject<ISoundService> _soundService;
    eng::Ref<eng::CanvasGroup> _redMessage, _blueMessage, _greenMessage, _levelMessage;
    eng::Ref<eng::Text> _redText, _blueText, _greenText, _levelText;
    float _animationTime = 0;  // seconds of each scale step
    float _showTime = 0;       // seconds at full size
    eng::Ease _ease = eng::Ease::OutQuart;
    eng::Sequence _animation;
};

/// Loads the toast scene once and keeps it for the run.
class IPopupMessageViewLoader {
public:
    virtual ~IPopupMessageViewLoader() = default;
    virtual eng::Task<eng::Ref<IPopupMessageView>> Get() = 0;
};

class PopupMessageViewLoader final : public IPopupMessageViewLoader {
public:
    void Inject(eng::Injector& injector) { injector.Get(_popupMessageConfiguration); }
    eng::Task<eng::Ref<IPopupMessageView>> Get() override;

private:
    eng::Inject<PopupMessageConfiguration> _popupMessageConfiguration;
    std::shared_ptr<eng::Scene> _loadingOperation;
    eng::Ref<IPopupMessageView> _view;
};

/// What the game calls to show a toast. `ShowMessage` only after `InitializeAsync` has completed.
class PopupMessageService final : public IPopupMessageService {
public:
    void Inject(eng::Injector& injector) { injector.Get(_viewLoader); }
    eng::Task<> InitializeAsync() override;
    void ShowMessage(const std::string& text, PopupMessageType type) override;

private:
    eng::Inject<IPopupMessageViewLoader> _viewLoader;
    eng::Ref<IPopupMessageView> _popupMessageView;
};

}  // namespace lv
