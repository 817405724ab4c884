/*
 * Runs the play, win and lose screens: labels are filled from the level, money and reward
 * services, and taps become state requests, adverts and collected rewards. The play screen
 * subscribes in Show and drops everything in Hide, while the other two subscribe once in
 * Initialize. On the win screen the stars play after showing, under their own cancellation source.
 * A collecting button sends icons flying, counts the money up and only then asks for the next
 * state, with _blocked keeping further taps out meanwhile.
 */
#include "ui/screens/play/play_screens.h"

#include <cmath>

#include "engine/async/scheduler.h"
#include "engine/content/scene_loader.h"
#include "engine/device/haptics.h"
#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/ui_system.h"
#include "ui/screens/play/user_level_screens.h"

namespace lv {

namespace {

/// Completes when the sequence ends; cancelling the token kills it first.
eng::Task<> AwaitSequence(eng::Sequence sequence, eng::CancellationToken token) {
    // The sequence is a by-value parameter, so the coroutine frame keeps its own handle even if
    // the caller's member is replaced. The registration is a named local so that it lasts until
    // the await below is over.
    auto registration = token.Register([sequence]() mutable { sequence.Kill(); });
    co_await sequence.AwaitCompletion();
}

std::string Translate(eng::Component& component, std::string_view term) {
    return component.GetEngine().GetModule<eng::Localization>().Translate(term);
}

void ShowRedMessage(eng::Component& component, IPopupMessageService& messages) {
    messages.ShowMessage(Translate(component, "ads_not_loaded"), PopupMessageType::Red);
}

}  // namespace

std::string LevelCaption(eng::Component& component, int level) {
    return Translate(component, "level") + " " + std::to_string(level);
}

// ---- Play screen ----

void DropElementUI::Describe(eng::Fields& fields) {
    fields.Add("upPosition", _upPosition);
    fields.Add("durationMoveToUp", _durationMoveToUp);
    fields.Add("endPosition", _endPosition);
    fields.Add("durationMoveToEnd", _durationMoveToEnd);
    fields.Add("canvasGroup", _canvasGroup);
}

// Plays a rise to _upPosition, then a move to _endPosition during which the element fades if it
// has a canvas group. Both targets must be set. Their positions are read now, so moving them later
// does not bend a running animation.
void DropElementUI::DropElement() {
    auto& tweens = eng::Tweens::Current();
    auto& transform = GetTransform();
    _animation = tweens.NewSequence();
    _animation.Append(
        tweens.Move(transform, _upPosition->GetTransform().Position(), _durationMoveToUp).SetEase(eng::Ease::OutSine));
    _animation.Append(tweens.Move(transform, _endPosition->GetTransform().Position(), _durationMoveToEnd)
                          .SetEase(eng::Ease::InOutSine));
    if (_canvasGroup) {
        _animation.Join(tweens.Fade(_canvasGroup, 0, _durationMoveToEnd));
    }
}

void DropElementUI::KillAnimation() {
    // Killed first, because a live sequence would go on writing the position and alpha restored
    // below. The element returns to its parent's position, so any offset it had from the parent is
    // not kept.
    _animation.Kill();
    if (auto* parent = Object().Parent()) {
        GetTransform().SetPosition(parent->GetTransform().Position());
    }
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(1);
    }
}

void StarsIndicator::Describe(eng::Fields& fields) {
    fields.Add("star1", _stars[0]);
    fields.Add("star2", _stars[1]);
    fields.Add("star3", _stars[2]);
}

void StarsIndicator::ChangeValueHandler(float value) {
    if (value == 1.0f) {
        ResetIndicator();
        return;
    }
    // Each band drops one star: 0.5 picks index 2, the third star, 0.2 picks index 1, and only a
    // value below 0 picks index 0, so exactly 0 still counts as index 1. From 0.66 up nothing
    // falls. A star already marked in _disabled is left alone, since values keep arriving within a
    // band.
    int star = value < 0 ? 0 : value < 0.33f ? 1 : value < 0.66f ? 2 : -1;
    if (star < 0 || _disabled.at(static_cast<size_t>(star))) {
        return;
    }
    _disabled.at(static_cast<size_t>(star)) = true;
    if (auto& element = _stars.at(static_cast<size_t>(star))) {
        element->DropElement();
    }
}

void StarsIndicator::ResetIndicator() {
    for (auto& star : _stars) {
        if (star) {
            star->KillAnimation();
        }
    }
    _disabled = {};
}

void StartHint::Start() {
    _levelHintService->NeedsButton()
        .Subscribe([this](bool needed) {
            if (_tipButton) {
                _tipButton->SetActive(needed);
            }
        })
        .AddTo(*this);
}

void LevelIndicator::Start() {
    // Follows the level for as long as the component lives, unlike the caption of MainPlayScreen,
    // which is read once per Show.
    _levelController->CurrentLevel()
        .Subscribe([this](int level) { _levelIndicator->SetText(LevelCaption(*this, level)); })
        .AddTo(*this);
}

void MainPlayScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("levelIndicator", _levelIndicator);
    fields.Add("retryButton", _retryButton);
    fields.Add("levelsButton", _levelsButton);
    fields.Add("tipButton", _tipButton);
    fields.Add("timerText", _timerText);
    fields.Add("drawingResourceSlider", _drawingResourceSlider);
    fields.Add("starsIndicator", _starsIndicator);
}

void MainPlayScreen::Inject(eng::Injector& injector) {
    injector.Get(_stateRequests);
    injector.Get(_levelHintService);
    injector.Get(_advertisementService);
    injector.Get(_messageService);
    injector.Get(_soundService);
    injector.Get(_levelController);
}

eng::Task<> MainPlayScreen::Show(bool instantly) {
    _levelIndicator->SetText(LevelCaption(*this, _levelController->CurrentLevel().Value()));
    _disposablesCache.Add(_retryButton->OnClick().Subscribe([this] {
        _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
        _levelController->RestartLevel();
    }));
    _disposablesCache.Add(_levelsButton->OnClick().Subscribe([this] {
        _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
        _stateRequests->TryGoToMenuHomeAsync().Forget();
    }));
    _disposablesCache.Add(_tipButton->OnClick().Subscribe([this] {
        _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
        ShowTipAsync().Forget();
    }));
    // Fetched at each Show, because the context belongs to the current level. Ink and countdown
    // come only from a context that gives IMainLevelContext; with another kind this throws before
    // the base Show runs.
    auto context = _levelController->CurrentLevelContext().As<IMainLevelContext>();
    if (!context) {
        throw eng::Error("The level being played shows no ink and countdown");
    }
    _disposablesCache.Add(context->DrawingResourceRemaining().Subscribe([this](float value) {
        _drawingResourceSlider->SetValue(value);
        _starsIndicator->ChangeValueHandler(value);
    }));
    _disposablesCache.Add(
        context->Timer().Subscribe([this](int seconds) { _timerText->SetText(std::to_string(seconds)); }));
    co_await ABaseScreen::Show(instantly);
}

eng::Task<> MainPlayScreen::Hide(bool instantly) {
    // Done before the hide animation, so taps and timer ticks stop at once. The next Show
    // subscribes again, and without this each tap would then be handled twice.
    _disposablesCache.DisposeAll();
    return ABaseScreen::Hide(instantly);
}

eng::Task<> MainPlayScreen::ShowTipAsync() {
    auto status = co_await _advertisementService->ShowRewardedAsync("showHintButton");
    // Only a Completed advert earns the hint; every other status shows the red message. The unlock
    // applies to the level that is current when the advert ends.
    if (status == AdvertisementStatus::Completed) {
        _levelHintService->UnlockOnCurrentLevel();
    } else {
        ShowRedMessage(*this, *_messageService);
    }
}

// ---- Level-complete screen ----

void LevelCompletionStar::Describe(eng::Fields& fields) {
    fields.Add("scaleUpDuration", _scaleUpDuration);
    fields.Add("moveToEndPoint", _moveToEndPoint);
    fields.Add("effectDuration", _effectDuration);
    fields.Add("maxScaleInPcikPosition", _maxScaleInPcikPosition);
    fields.Add("spawnPosition", _spawnPosition);
    fields.Add("endPosition", _endPosition);
    fields.Add("effect", _effect);
    fields.Add("effectPickScale", _effectPickScale);
}

// Plays one star: it grows from nothing at the spawn point to _maxScaleInPcikPosition, then flies
// to _endPosition, which must be set, while its scale goes to 1. The effect, if there is one,
// appears on landing, then scales and fades. The task ends with the sequence, so a caller that
// awaits it plays stars one after another.
eng::Task<> LevelCompletionStar::ShowAsync(eng::CancellationToken token) {
    // Laid out first: the layout then takes the move to the spawn point as the star's new place.
    Object().SetActive(true);
    if (auto* ui = GetEngine().FindModule<eng::UiSystem>()) {
        ui->ForceLayout();
    }
    ResetAnimation();
    auto& tweens = eng::Tweens::Current();
    auto& transform = GetTransform();
    _animations = tweens.NewSequence();
    _animations.Append(tweens.Scale(transform, _maxScaleInPcikPosition, _scaleUpDuration));
    _animations.Append(tweens.Move(transform, _endPosition->GetTransform().Position(), _moveToEndPoint));
    auto effect = _effect;
    _animations.Join(tweens.Scale(transform, 1.0f, _moveToEndPoint).OnComplete([effect] {
        if (effect) {
            effect->Object().SetActive(true);
        }
    }));
    if (_effect) {
        _animations.Append(tweens.Scale(_effect->GetTransform(), _effectPickScale, _effectDuration));
        _animations.Join(tweens.Fade(_effect, 0, _effectDuration));
    }
    co_await AwaitSequence(_animations, token);
}

// Puts the star back to its state before the first step: at the spawn point, scaled to zero, with
// the effect switched off. The effect's alpha must be restored because a finished run has faded it
// to 0, and the next run would show nothing.
void LevelCompletionStar::ResetAnimation() {
    if (_spawnPosition) {
        GetTransform().SetPosition(_spawnPosition->GetTransform().Position());
    }
    GetTransform().SetLocalScale({0, 0});
    if (_effect) {
        _effect->GetTransform().SetLocalScale({1, 1});
        auto color = _effect->GetColor();
        color.a = 1;
        _effect->SetColor(color);
        _effect->Object().SetActive(false);
    }
}

void LevelCompletionStar::KillAnimations() {
    // Killed before the reset, or a running tween would overwrite the reset values.
    _animations.Kill();
    ResetAnimation();
}

void LevelCompletionStar::Hide() {
    KillAnimations();
    Object().SetActive(false);
}

void CollectableElementsUI::Describe(eng::Fields& fields) {
    fields.Add("deltaSpawnDuration", _deltaSpawnDuration);
    fields.Add("spawnContainer", _spawnContainer);
    fields.Add("expansionRadius", _expansionRadius);
    fields.Add("enableVibrations", _enableVibrations);
    fields.Add("expansionDuration", _expansionDuration);
    fields.Add("startScale", _startScale);
    fields.Add("expansionEasy", _expansionEasy);
    fields.Add("sleepDuration", _sleepDuration);
    fields.Add("pickScale", _pickScale);
    fields.Add("collectionDuration", _collectionDuration);
    fields.Add("endScale", _endScale);
    fields.Add("collectionEasy", _collectionEasy);
    fields.Add("onCollectElement", _onCollectElement);
}

// Spawns the icons at the start point, scatters them and pulls them to the end point, calling
// onCollected once per icon as it arrives. endPoint must be set; without a startPoint the icons
// leave from this component's own place. A count below 1 returns at once and leaves a running
// animation alone, while any other count kills it first.
eng::Task<> CollectableElementsUI::StartCollectElements(std::string templateKey, int count,
                                                        eng::Ref<eng::GameObject> endPoint,
                                                        eng::Ref<eng::GameObject> startPoint,
                                                        std::function<void()> onCollected,
                                                        eng::CancellationToken token) {
    if (count < 1) {
        co_return;
    }
    _fullAnimation.Kill();
    auto& tweens = eng::Tweens::Current();
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    auto& random = GetEngine().GetRandom();
    _fullAnimation = tweens.NewSequence();
    eng::GameObject* container = _spawnContainer ? &*_spawnContainer : &Object();
    for (int i = 0; i < count; ++i) {
        auto icon = loader.Instantiate(templateKey, *Object().GetScene(), container);
        auto iconRef = eng::Ref<eng::GameObject>::To(*icon);
        _spawnedElements.push_back(iconRef);
        eng::Vec2 start = startPoint ? startPoint->GetTransform().Position() : GetTransform().Position();
        eng::Vec2 end = endPoint->GetTransform().Position();
        auto& transform = icon->GetTransform();
        transform.SetPosition(start);
        transform.SetLocalScale(_startScale);
        float angle = random.Range(0.0f, 360.0f) * eng::kDegToRad;
        float distance = random.Range(0.0f, _expansionRadius);
        // A random direction and distance from the start: 90 degrees and a distance of 40 put the
        // icon 40 units along y from it.
        eng::Vec2 spread = start + eng::Vec2{distance * std::cos(angle), distance * std::sin(angle)};
        // All icons start together, and later ones spread more slowly, which staggers their
        // arrival. With an expansion of 0.5 and a delta of 0.1, icon 0 spreads in 0.5 and icon 3
        // in 0.8, so icon 3 arrives 0.3 later.
        float expansion = _expansionDuration + static_cast<float>(i) * _deltaSpawnDuration;
        auto sequence = tweens.NewSequence();
        sequence.Append(tweens.Move(transform, spread, expansion).SetEase(_expansionEasy));
        sequence.Join(tweens.Scale(transform, _pickScale, expansion));
        sequence.AppendInterval(_sleepDuration);
        sequence.Append(tweens.Move(transform, end, _collectionDuration).SetEase(_collectionEasy));
        sequence.Join(tweens.Scale(transform, _endScale, _collectionDuration));
        sequence.AppendCallback([this, iconRef, onCollected] {
            if (_enableVibrations) {
                if (auto* haptics = GetEngine().FindModule<eng::Haptics>()) {
                    haptics->SoftImpact();
                }
            }
            if (onCollected) {
                onCollected();
            }
            if (iconRef) {
                GetEngine().GetWorld().Destroy(*iconRef);
            }
            _onCollectElement.Invoke();
        });
        _fullAnimation.Join(sequence);
    }
    // Unscaled time keeps the icons moving even when the game's time scale is 0.
    _fullAnimation.SetUpdate(eng::TimeMode::Unscaled);
    co_await AwaitSequence(_fullAnimation, token);
    _spawnedElements.clear();
}

// Removes the icons still on their way; those that landed were destroyed by their own callbacks,
// so each reference is tested. The sequence dies first, so that no tween goes on moving a
// destroyed icon.
void CollectableElementsUI::KillAnimation() {
    _fullAnimation.Kill();
    for (auto& icon : _spawnedElements) {
        if (icon) {
            GetEngine().GetWorld().Destroy(*icon);
        }
    }
    _spawnedElements.clear();
}

void WinScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("levelNumber", _levelNumber);
    fields.Add("backButton", _backButton);
    fields.Add("hatShopButton", _hatShopButton);
    fields.Add("moneyIndicator", _moneyIndicator);
    fields.Add("coinsIndicator", _coinsIndicator);
    fields.Add("moneyIcon", _moneyIcon);
    fields.Add("countElements", _countElements);
    fields.Add("collectableElementsUI", _collectableElementsUI);
    fields.Add("startPosition", _startPosition);
    fields.Add("endPosition", _endPosition);
    fields.Add("scaleComponent", _scaleComponent);
    fields.Add("collectedMoney", _collectedMoney);
    fields.Add("collectedButton", _collectedButton);
    fields.Add("doubleCollectedButton", _doubleCollectedButton);
    fields.Add("retryFirstCompleteButton", _retryFirstCompleteButton);
    fields.Add("nextLevelButton", _nextLevelButton);
    fields.Add("retrySecondCompleteButton", _retrySecondCompleteButton);
    fields.Add("stars", _stars);
    fields.Add("confetti", _confetti);
}

void WinScreen::Inject(eng::Injector& injector) {
    injector.Get(_stateRequests);
    injector.Get(_levelController);
    injector.Get(_advertisementService);
    injector.Get(_rewardService);
    injector.Get(_moneyService);
    injector.Get(_soundService);
    injector.Get(_popupMessageService);
}

void WinScreen::OnButton(const eng::Ref<eng::Button>& button, std::function<void()> step) {
    if (!button) {
        return;
    }
    button->OnClick()
        .Subscribe([this, step = std::move(step)] {
            // Tested before the sound, so a tap during a collection is silent as well as ignored.
            if (_blocked) {
                return;
            }
            _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
            step();
        })
        .AddTo(*this);
}

eng::Task<> WinScreen::Initialize() {
    co_await ABaseScreen::Initialize();
    auto token = _lifetime.Token();
    // Makes the tap handler for one pair of mode and next state: these buttons all collect the
    // reward first and differ only in where they lead. The token is not the stars' one, which Show
    // and Hide cancel.
    auto collect = [this, token](LevelLoadingMode mode, LevelLoadingNextState next) {
        return [this, token, mode, next] { CollectAndGoAsync(mode, next, token).Forget(); };
    };
    OnButton(_nextLevelButton, collect(LevelLoadingMode::NextLevel, LevelLoadingNextState::Level));
    OnButton(_collectedButton, collect(LevelLoadingMode::NextLevel, LevelLoadingNextState::Level));
    OnButton(_doubleCollectedButton, [this, token] { CollectDoubleAndGoToNextLevelAsync(token).Forget(); });
    OnButton(_hatShopButton, collect(LevelLoadingMode::NextLevel, LevelLoadingNextState::MenuShopScreen));
    OnButton(_backButton, collect(LevelLoadingMode::NextLevel, LevelLoadingNextState::MenuHomeScreen));
    OnButton(_retryFirstCompleteButton, collect(LevelLoadingMode::SameLevel, LevelLoadingNextState::Level));
    OnButton(_retrySecondCompleteButton, [this] { RetryWithoutCollectAsync().Forget(); });
}

eng::Task<> WinScreen::Show(bool instantly) {
    _blocked = false;
    // A cancelled source stays cancelled, so each Show needs a new one. Cancelling the old one
    // first stops stars left running by an earlier Show.
    _starsCancellation.Cancel();
    _starsCancellation = eng::CancellationSource();
    _soundService->PlayOneShortSound(SoundType::WinSound);
    _levelNumber->SetText(LevelCaption(*this, _levelController->CurrentLevel().Value()));
    int reward = _rewardService->TotalCurrentReward();
    // The balance is taken to hold the reward already, so the label starts from the sum before it:
    // with 120 money and a reward of 50 it shows 70, and the icons count it back up to 120.
    _startMoney = _moneyService->CurrentMoney().Value() - reward;
    _moneyIndicator->SetText(std::to_string(_startMoney));
    _coinsIndicator->SetText(std::to_string(_moneyService->CurrentCoins().Value()));
    _collectedMoney->SetText(std::to_string(reward));
    for (auto& confetti : _confetti) {
        if (confetti) {
            confetti->Play();
        }
    }
    co_await ABaseScreen::Show(instantly);
    // Not awaited, so Show ends while the stars are still playing and the buttons work during
    // them.
    StarsAnimationAsync(_starsCancellation.Token()).Forget();
}

eng::Task<> WinScreen::Hide(bool instantly) {
    // Set before the hide animation so that taps are ignored while the screen goes away; the next
    // Show clears it.
    _blocked = true;
    co_await ABaseScreen::Hide(instantly);
    // Cancelled before the stars are hidden, or StarsAnimationAsync could go on to show the next
    // star on a hidden screen.
    _starsCancellation.Cancel();
    for (size_t i = 0; i < 3 && i < _stars.size(); ++i) {
        _stars[i]->Hide();
    }
}

eng::Task<> WinScreen::StarsAnimationAsync(eng::CancellationToken token) {
    int count = 0;
    switch (_levelController->CurrentLevelStatus().Value()) {
        case LevelCompletionStatus::OneStar:
            count = 1;
            break;
        case LevelCompletionStatus::TwoStars:
            count = 2;
            break;
        case LevelCompletionStatus::ThreeStars:
            count = 3;
            break;
        default:
            break;
    }
    for (int i = 0; i < count && static_cast<size_t>(i) < _stars.size(); ++i) {
        // Cancelling only kills the sequence of the star now playing, so the token has to be
        // tested again before the next star starts.
        if (token.IsCancellationRequested()) {
            co_return;
        }
        co_await _stars[static_cast<size_t>(i)]->ShowAsync(token);
    }
}

eng::Task<> WinScreen::CollectAndGoAsync(LevelLoadingMode mode, LevelLoadingNextState next,
                                         eng::CancellationToken token) {
    if (_blocked) {
        co_return;
    }
    // Stays set over both awaits, so that a second tap can neither collect nor leave again. The
    // catch clears it before rethrowing, or a failed transition would leave the buttons dead.
    _blocked = true;
    try {
        co_await CollectAnimationAsync(token);
        co_await _stateRequests->GoToLevelLoadingAsync(mode, next);
    } catch (...) {
        _blocked = false;
        throw;
    }
    _blocked = false;
}

eng::Task<> WinScreen::CollectDoubleAndGoToNextLevelAsync(eng::CancellationToken token) {
    if (_blocked) {
        co_return;
    }
    _blocked = true;
    try {
        auto status = co_await _advertisementService->ShowRewardedAsync("collectX2Button");
        if (status != AdvertisementStatus::Completed) {
            ShowRedMessage(*this, *_popupMessageService);
            // This co_return skips the last line of the method, so the flag is cleared here to let
            // the player choose another button.
            _blocked = false;
            co_return;
        }
        // Claimed before the animation, because CollectAnimationAsync and its callback read the
        // total again. _startMoney stays as Show set it: from 70, with a total that is now 100,
        // the label ends at 170.
        _rewardService->DoubleAndClaimReward();
        _collectedMoney->SetText(std::to_string(_rewardService->TotalCurrentReward()));
        co_await CollectAnimationAsync(token);
        co_await _stateRequests->GoToLevelLoadingAsync(LevelLoadingMode::NextLevel, LevelLoadingNextState::Level);
    } catch (...) {
        _blocked = false;
        throw;
    }
    _blocked = false;
}

// Reloads the level without the icon animation. It needs no _blocked test of its own because
// OnButton has made it. After a successful request the flag stays set until the next Show; only a
// failure clears it.
eng::Task<> WinScreen::RetryWithoutCollectAsync() {
    _blocked = true;
    try {
        co_await _stateRequests->GoToLevelLoadingAsync(LevelLoadingMode::SameLevel, LevelLoadingNextState::Level);
    } catch (...) {
        _blocked = false;
        throw;
    }
}

eng::Task<> WinScreen::CollectAnimationAsync(eng::CancellationToken token) {
    int reward = _rewardService->TotalCurrentReward();
    if (reward < 1) {
        co_return;
    }
    // At most _countElements icons share the reward: with a limit of 10, a reward of 3 flies as 3
    // icons worth 1 each, and a reward of 25 as 10 icons worth 2 each.
    int count = std::min(reward, _countElements);
    _calculatedCountElements = count;
    _collectedElements = 0;
    _moneyToShowOnIndicator = _startMoney;
    if (_retryFirstCompleteButton) {
        _retryFirstCompleteButton->SetInteractable(false);
    }
    // The max avoids a division by zero when _countElements is 0; StartCollectElements then
    // returns at once.
    _addMoneyPerOneElement = reward / std::max(count, 1);
    co_await _collectableElementsUI->StartCollectElements(
        _moneyIcon, count, _endPosition, _startPosition, [this] { CollectedElementCallback(); }, token);
    // Leaves the final sum on view for a moment before the caller changes state.
    co_await eng::Delay(0.5, eng::TimeMode::Unscaled);
}

void WinScreen::CollectedElementCallback() {
    ++_collectedElements;
    _moneyToShowOnIndicator += _addMoneyPerOneElement;
    _moneyIndicator->SetText(std::to_string(_moneyToShowOnIndicator));
    if (_scaleComponent) {
        _scaleComponent->StartAnimation();
    }
    // Whole-number steps can fall short, so the last icon writes the exact sum: from 70 with a
    // reward of 25, ten steps of 2 reach 90, and this sets 95.
    if (_collectedElements == _calculatedCountElements) {
        _moneyIndicator->SetText(std::to_string(_startMoney + _rewardService->TotalCurrentReward()));
    }
}

// ---- Level-lost screen ----

void LoseScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("skipButton", _skipButton);
    fields.Add("retryButton", _retryButton);
    fields.Add("shopButton", _shopButton);
    fields.Add("backButton", _backButton);
    fields.Add("levelNumberIndicator", _levelNumberIndicator);
    fields.Add("moneyIndicator", _moneyIndicator);
    fields.Add("coinsIndicator", _coinsIndicator);
}

void LoseScreen::Inject(eng::Injector& injector) {
    injector.Get(_moneyService);
    injector.Get(_soundService);
    injector.Get(_stateRequests);
    injector.Get(_advertisementService);
    injector.Get(_levelsStatusService);
    injector.Get(_levelController);
    injector.Get(_popupMessageService);
}

eng::Task<> LoseScreen::Initialize() {
    co_await ABaseScreen::Initialize();
    // Subscribed once for the component's lifetime, so showing the screen again adds no second
    // handler. Unlike WinScreen::OnButton this has no null test: all four buttons must be set.
    auto on = [this](const eng::Ref<eng::Button>& button, std::function<void()> action) {
        button->OnClick()
            .Subscribe([this, action = std::move(action)] {
                _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
                action();
            })
            .AddTo(*this);
    };
    on(_retryButton, [this] { _stateRequests->TryRestartInGameAsync().Forget(); });
    on(_shopButton, [this] {
        _stateRequests->TryGoToLevelLoadingAsync(LevelLoadingMode::NextLevel, LevelLoadingNextState::MenuShopScreen)
            .Forget();
    });
    on(_skipButton, [this] { TryToSkipLevel().Forget(); });
    on(_backButton, [this] {
        _stateRequests->TryGoToLevelLoadingAsync(LevelLoadingMode::NextLevel, LevelLoadingNextState::MenuHomeScreen)
            .Forget();
    });
}

eng::Task<> LoseScreen::Show(bool instantly) {
    _levelNumberIndicator->SetText(LevelCaption(*this, _levelController->CurrentLevel().Value()));
    _soundService->PlayOneShortSound(SoundType::LoseSound);
    _moneyIndicator->SetText(std::to_string(_moneyService->CurrentMoney().Value()));
    _coinsIndicator->SetText(std::to_string(_moneyService->CurrentCoins().Value()));
    co_await ABaseScreen::Show(instantly);
}

eng::Task<> LoseScreen::TryToSkipLevel() {
    auto status = co_await _advertisementService->ShowRewardedAsync("skipLevelButton");
    if (status != AdvertisementStatus::Completed) {
        ShowRedMessage(*this, *_popupMessageService);
        co_return;
    }
    _levelController->SkipLevel();
    std::string roadmap = _levelController->CurrentRoadmap().Value();
    // Level numbers start at 1 and status indices at 0, so level 7 is index 6.
    int index = _levelController->CurrentLevel().Value() - 1;
    // A level completed earlier keeps its result, so skipping it on a replay does not overwrite a
    // better one; otherwise the skip counts as one star. The status is set before the request that
    // leaves the level.
    if (!LevelCompletionStatusExtensions::IsCompleted(_levelsStatusService->GetLevelStatus(roadmap, index))) {
        _levelsStatusService->SetLevelStatus(roadmap, index, LevelCompletionStatus::OneStar);
    }
    co_await _stateRequests->TryGoToLevelLoadingAsync(LevelLoadingMode::NextLevel, LevelLoadingNextState::Level);
}

// Passes the registry on to the user-level screens as well, so one call here covers both groups.
void RegisterPlayScreenComponents(eng::ComponentRegistry& registry) {
    registry.Register<DropElementUI>("DropElementUI");
    registry.Register<StarsIndicator>("StarsIndicator");
    registry.Register<StartHint>("StartHint");
    registry.Register<LevelIndicator>("LevelIndicator");
    registry.Register<MainPlayScreen>("MainPlayScreen");
    registry.Register<LevelCompletionStar>("LevelCompletionStar");
    registry.Register<CollectableElementsUI>("CollectableElementsUI");
    registry.Register<WinScreen>("WinScreen");
    registry.Register<LoseScreen>("LoseScreen");
    RegisterUserLevelScreenComponents(registry);
}

}  // namespace lv
