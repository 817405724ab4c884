#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/helpers/disposables_cache.h"
#include "engine/async/cancellation.h"
#include "engine/di/inject.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"
#include "engine/tween/tween.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "level/catalogue/level_catalogue.h"
#include "level/hints/level_hints.h"
#include "level/progress/levels_status.h"
#include "meta/audio/sound_service.h"
#include "meta/wallet/money_service.h"
#include "meta/wallet/reward_service.h"
#include "platform/ads/advertisement_service.h"
#include "ui/kit/effects.h"
#include "ui/screens/play/screen_state_requests.h"
#include "ui/screens_core/base_screen.h"
#include "ui/toasts/popup_message_service.h"

namespace lv {

/// The translated "level" term, a blank and the number.
std::string LevelCaption(eng::Component& component, int level);

/// A star of the play screen's bar: it rises a little, then sinks to its end point while it fades out.
class DropElementUI final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void DropElement();
    /// Stops the drop and puts the star back, opaque, at its parent's origin.
    void KillAnimation();

private:
    eng::Ref<eng::GameObject> _upPosition;
    float _durationMoveToUp = 0;
    eng::Ref<eng::GameObject> _endPosition;
    float _durationMoveToEnd = 0;
    eng::Ref<eng::CanvasGroup> _canvasGroup;
    eng::Sequence _animation;
};

/// Three stars that drop one by one as the ink is spent: star 3 below 0.66, star 2 below 0.33, star 1 below 0.
class StarsIndicator final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void OnDestroy() override { ResetIndicator(); }
    /// `value` is the fraction of ink left; exactly 1 puts all stars back.
    void ChangeValueHandler(float value);
    void ResetIndicator();
    [[nodiscard]] bool IsDropped(int star) const { return _disabled.at(static_cast<size_t>(star - 1)); }

private:
    std::array<eng::Ref<DropElementUI>, 3> _stars;
    std::array<bool, 3> _disabled{};
};

/// Shows the hint button only while the level offers a hint.
class StartHint final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("tipButton", _tipButton); }
    void Inject(eng::Injector& injector) override { injector.Get(_levelHintService); }
    void Start() override;

private:
    eng::Inject<ILevelHintService> _levelHintService;
    eng::Ref<eng::GameObject> _tipButton;
};

/// A label that always reads the number of the level being played.
class LevelIndicator final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("levelIndicator", _levelIndicator); }
    void Inject(eng::Injector& injector) override { injector.Get(_levelController); }
    void Start() override;

private:
    eng::Inject<ILevelController> _levelController;
    eng::Ref<eng::Text> _levelIndicator;
};

/// The heads-up display of a level: level number, countdown, ink bar with its stars, and the retry, levels and
/// hint buttons. Each show follows the level context current at that moment until the next hide.
class MainPlayScreen final : public ABaseScreen, public IMainPlayScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void OnDestroy() override { _disposablesCache.Dispose(); }

    eng::Task<> Initialize() override { return ABaseScreen::Initialize(); }
    /// Fails when the current level context shows no ink and countdown.
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override;
    /// Plays a rewarded video; a completed one unlocks the level's hint, any other answer shows a red toast.
    eng::Task<> ShowTipAsync();

private:
    eng::Inject<IScreenStateRequests> _stateRequests;
    eng::Inject<ILevelHintService> _levelHintService;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<IPopupMessageService> _messageService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<ILevelController> _levelController;
    eng::Ref<eng::Text> _levelIndicator;
    eng::Ref<eng::Button> _retryButton;
    eng::Ref<eng::Button> _levelsButton;
    eng::Ref<eng::Button> _tipButton;
    eng::Ref<eng::Text> _timerText;
    eng::Ref<eng::Slider> _drawingResourceSlider;
    eng::Ref<StarsIndicator> _starsIndicator;
    DisposablesCache _disposablesCache;
};

/// A star of the level-complete screen: grows at its spawn point, flies to its place with a flash behind it.
class LevelCompletionStar final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void OnDestroy() override { _animations.Kill(); }
    /// Completes when the star has landed, or at once when the token is cancelled (the star stops).
    eng::Task<> ShowAsync(eng::CancellationToken token);
    void Hide();
    void KillAnimations();
    void ResetAnimation();

private:
    float _scaleUpDuration = 0.7f;
    float _moveToEndPoint = 0.3f;
    float _effectDuration = 0.3f;
    eng::Vec2 _maxScaleInPcikPosition{1.1f, 1.1f};
    eng::Ref<eng::GameObject> _spawnPosition;
    eng::Ref<eng::GameObject> _endPosition;
    eng::Ref<eng::UiImage> _effect;
    eng::Vec2 _effectPickScale{1.3f, 1.3f};
    eng::Sequence _animations;
};

/// Icons that burst out of a point and then fly one after another to a counter, in real time.
class CollectableElementsUI final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void OnDestroy() override { _fullAnimation.Kill(); }
    /// Clones the template `count` times; calls `onCollected` as each icon lands. Cancelling stops the flight.
    eng::Task<> StartCollectElements(std::string templateKey, int count, eng::Ref<eng::GameObject> endPoint,
                                     eng::Ref<eng::GameObject> startPoint, std::function<void()> onCollected,
                                     eng::CancellationToken token);
    void KillAnimation();
    [[nodiscard]] const eng::IObservable<>& OnCollectElement() const { return _onCollectElement.AsObservable(); }

private:
    float _deltaSpawnDuration = 20;
    eng::Ref<eng::GameObject> _spawnContainer;
    float _expansionRadius = 350;
    bool _enableVibrations = true;
    float _expansionDuration = 0.2f;
    eng::Vec2 _startScale{0, 0};
    eng::Ease _expansionEasy = eng::Ease::OutSine;
    float _sleepDuration = 0.76f;
    eng::Vec2 _pickScale{1.2f, 1.2f};
    float _collectionDuration = 0.2f;
    eng::Vec2 _endScale{1, 1};
    eng::Ease _collectionEasy = eng::Ease::InSine;
    eng::SceneEvent _onCollectElement;  // raised once per icon that arrives
    eng::Sequence _fullAnimation;
    std::vector<eng::Ref<eng::GameObject>> _spawnedElements;
};

/// Shown after a won level, whose reward the wallet already holds: the stars of the win fly in, and every way out
/// flies the reward's money icons to the money label first. The double button pays the reward once more after a
/// completed rewarded video.
class WinScreen final : public ABaseScreen, public IWinScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void OnDestroy() override {
        _lifetime.Cancel();
        _starsCancellation.Cancel();
    }

    eng::Task<> Initialize() override;
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override;

    eng::Task<> CollectAndGoAsync(LevelLoadingMode mode, LevelLoadingNextState next, eng::CancellationToken token);
    eng::Task<> CollectDoubleAndGoToNextLevelAsync(eng::CancellationToken token);
    eng::Task<> CollectAnimationAsync(eng::CancellationToken token);
    [[nodiscard]] bool Blocked() const { return _blocked; }

private:
    void OnButton(const eng::Ref<eng::Button>& button, std::function<void()> step);
    void CollectedElementCallback();
    eng::Task<> StarsAnimationAsync(eng::CancellationToken token);
    eng::Task<> RetryWithoutCollectAsync();

    eng::Inject<IScreenStateRequests> _stateRequests;
    eng::Inject<ILevelController> _levelController;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<IRewardService> _rewardService;
    eng::Inject<IMoneyService> _moneyService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<IPopupMessageService> _popupMessageService;
    eng::Ref<eng::Text> _levelNumber;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::Button> _hatShopButton;
    eng::Ref<eng::Text> _moneyIndicator;
    eng::Ref<eng::Text> _coinsIndicator;
    std::string _moneyIcon;
    int _countElements = 7;
    eng::Ref<CollectableElementsUI> _collectableElementsUI;
    eng::Ref<eng::GameObject> _startPosition;
    eng::Ref<eng::GameObject> _endPosition;
    eng::Ref<ScaleComponent> _scaleComponent;
    eng::Ref<eng::Text> _collectedMoney;
    eng::Ref<eng::Button> _collectedButton;
    eng::Ref<eng::Button> _doubleCollectedButton;
    eng::Ref<eng::Button> _retryFirstCompleteButton;
    eng::Ref<eng::Button> _nextLevelButton;
    eng::Ref<eng::Button> _retrySecondCompleteButton;
    std::vector<eng::Ref<LevelCompletionStar>> _stars;
    std::vector<eng::Ref<StartParticleSystem>> _confetti;
    int _addMoneyPerOneElement = 0;
    int _calculatedCountElements = 0;
    int _collectedElements = 0;
    int _moneyToShowOnIndicator = 0;
    int _startMoney = 0;
    bool _blocked = false;
    eng::CancellationSource _starsCancellation;
    eng::CancellationSource _lifetime;
};

/// Shown after the cat was hit: retry in place, skip the level after a rewarded video, or load the next level
/// and open the shop or the home screen.
class LoseScreen final : public ABaseScreen, public ILoseScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;

    eng::Task<> Initialize() override;
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override { return ABaseScreen::Hide(instantly); }
    /// A completed rewarded video counts the level as passed with one star (unless it has more) and plays the next.
    eng::Task<> TryToSkipLevel();

private:
    eng::Inject<IMoneyService> _moneyService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<IScreenStateRequests> _stateRequests;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<ILevelsStatusService> _levelsStatusService;
    eng::Inject<ILevelController> _levelController;
    eng::Inject<IPopupMessageService> _popupMessageService;
    eng::Ref<eng::Button> _skipButton;
    eng::Ref<eng::Button> _retryButton;
    eng::Ref<eng::Button> _shopButton;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::Text> _levelNumberIndicator;
    eng::Ref<eng::Text> _moneyIndicator;
    eng::Ref<eng::Text> _coinsIndicator;
};

void RegisterPlayScreenComponents(eng::ComponentRegistry& registry);

}  // namespace lv
