#pragma once

#include "core/helpers/disposables_cache.h"
#include "engine/di/inject.h"
#include "engine/scene/component_registry.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "level/core/level_context.h"
#include "meta/audio/sound_service.h"
#include "meta/wallet/money_service.h"
#include "ui/screens_core/base_screen.h"

namespace lv {

/// The heads-up display of a level played outside the roadmaps (a daily quest): countdown, ink, retry and back.
/// It follows the context it was given from each show to the next hide; its retry starts a new game on that level
/// without the level controller, so no attempt is counted.
class UserLevelGameplayScreen final : public ABaseScreen, public IUserLevelGameplayScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_soundService); }
    void OnDestroy() override { _disposablesCache.Dispose(); }

    eng::Task<> Initialize() override { return ABaseScreen::Initialize(); }
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override;
    [[nodiscard]] const eng::IObservable<>& OnBack() const override { return _onBack; }
    /// Stored only: a context given while the screen shows is followed from the next show on.
    void SetContext(eng::Ref<IMainLevelContext> context) override { _mainLevelContext = std::move(context); }

private:
    eng::Inject<ISoundService> _soundService;
    eng::Ref<eng::Button> _retryButton;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::Text> _timerText;
    eng::Ref<eng::Slider> _drawingResourceSlider;
    eng::Subject<> _onBack;
    DisposablesCache _disposablesCache;
    eng::Ref<IMainLevelContext> _mainLevelContext;
};

/// The reward of a won daily quest: the wallet's money and coins, which it follows for its whole life, one panel
/// per currency earned, and back.
class BaseWinScreen final : public ABaseScreen, public IBaseWinScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_moneyService); }

    /// Hides both reward panels until the setters fill them.
    eng::Task<> Initialize() override;
    eng::Task<> Show(bool instantly) override { return ABaseScreen::Show(instantly); }
    eng::Task<> Hide(bool instantly) override { return ABaseScreen::Hide(instantly); }
    [[nodiscard]] const eng::IObservable<>& OnBack() const override { return _onBack; }
    void SetMoneyReward(int money) override;
    void SetCoinsReward(int coins) override;

private:
    eng::Inject<IMoneyService> _moneyService;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::Text> _moneyIndicator;
    eng::Ref<eng::Text> _coinsIndicator;
    eng::Ref<eng::GameObject> _coinsRewardPanel;
    eng::Ref<eng::GameObject> _moneyRewardPanel;
    eng::Ref<eng::Text> _moneyRewardIndicator;
    eng::Ref<eng::Text> _coinsRewardIndicator;
    eng::Subject<> _onBack;
};

/// After a lost user level or daily quest: retry and back, reported to the showing state, which decides what they
/// do. The like and dislike buttons stand in the scene but stay hidden: rating needs the user levels' like and
/// dislike services and the editor's selected level, which this build has not got yet.
class UserLevelLoseScreenUI final : public ABaseScreen, public IUserLevelLoseScreen {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_soundService); }

    eng::Task<> Initialize() override;
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override { return ABaseScreen::Hide(instantly); }
    [[nodiscard]] const eng::IObservable<>& OnRetry() const override { return _onRetry; }
    [[nodiscard]] const eng::IObservable<>& OnBack() const override { return _onBack; }
    void SetRatingAllowed(bool allowed) override { _ratingAllowed = allowed; }
    [[nodiscard]] bool RatingAllowed() const { return _ratingAllowed; }

    void UpdateLikeButton();
    void UpdateDislikeButton();

private:
    eng::Inject<ISoundService> _soundService;
    eng::Ref<eng::Button> _retryButton;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::Button> _likeButton;
    eng::Ref<eng::UiImage> _likeIndicator;
    eng::Ref<eng::Button> _dislikeButton;
    eng::Ref<eng::UiImage> _dislikeIndicator;
    eng::Subject<> _onRetry;
    eng::Subject<> _onBack;
    bool _ratingAllowed = false;
};

void RegisterUserLevelScreenComponents(eng::ComponentRegistry& registry);

}  // namespace lv
