/*
 * Runs three screens around a user level: the display during play, the reward after a win and the
 * choice after a loss. Clicks leave as OnBack and OnRetry events for whoever shows the screen,
 * except the play screen's retry, which restarts the level context directly. The play screen
 * subscribes at each show and drops its subscriptions at hide, so the two calls must pair up. The
 * other two subscribe in Initialize for the life of the component, so that call belongs once per
 * screen and before any reward is set.
 */
#include "ui/screens/play/user_level_screens.h"

#include <string>

#include "engine/scene/game_object.h"

namespace lv {

namespace {

// An amount of 0 or less hides the panel and leaves the label's old text; 25 shows the panel with
// "25". A later positive amount brings back a panel that an earlier zero had hidden.
void ShowReward(const eng::Ref<eng::GameObject>& panel, const eng::Ref<eng::Text>& label, int amount) {
    if (amount <= 0) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    label->SetText(std::to_string(amount));
}

}  // namespace

// ---- play screen ----

void UserLevelGameplayScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("retryButton", _retryButton);
    fields.Add("backButton", _backButton);
    fields.Add("timerText", _timerText);
    fields.Add("drawingResourceSlider", _drawingResourceSlider);
}

eng::Task<> UserLevelGameplayScreen::Show(bool instantly) {
    _disposablesCache.Add(_retryButton->OnClick().Subscribe([this] {
        // The context is read at the click, not captured at the show. With none set, retry does
        // nothing and makes no sound.
        if (!_mainLevelContext) {
            return;
        }
        _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
        _mainLevelContext->Restart();
    }));
    _disposablesCache.Add(_backButton->OnClick().Subscribe([this] {
        _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
        _onBack.OnNext();
    }));
    // Without a context the slider and the timer text keep what they showed before.
    if (_mainLevelContext) {
        _disposablesCache.Add(_mainLevelContext->DrawingResourceRemaining().Subscribe(
            [this](float value) { _drawingResourceSlider->SetValue(value); }));
        _disposablesCache.Add(_mainLevelContext->Timer().Subscribe(
            [this](int seconds) { _timerText->SetText(std::to_string(seconds)); }));
    }
    co_await ABaseScreen::Show(instantly);
}

eng::Task<> UserLevelGameplayScreen::Hide(bool instantly) {
    // Dropped at the call itself, before the base hide starts. If they stayed, the next Show would
    // add a second set and one click would be handled twice.
    _disposablesCache.DisposeAll();
    return ABaseScreen::Hide(instantly);
}

// ---- reward screen ----

void BaseWinScreen::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("backButton", _backButton);
    fields.Add("moneyIndicator", _moneyIndicator);
    fields.Add("coinsIndicator", _coinsIndicator);
    fields.Add("coinsRewardPanel", _coinsRewardPanel);
    fields.Add("moneyRewardPanel", _moneyRewardPanel);
    fields.Add("moneyRewardIndicator", _moneyRewardIndicator);
    fields.Add("coinsRewardIndicator", _coinsRewardIndicator);
}

eng::Task<> BaseWinScreen::Initialize() {
    _moneyService->CurrentMoney()
        .Subscribe([this](int money) { _moneyIndicator->SetText(std::to_string(money)); })
        .AddTo(*this);
    _moneyService->CurrentCoins()
        .Subscribe([this](int coins) { _coinsIndicator->SetText(std::to_string(coins)); })
        .AddTo(*this);
    _backButton->OnClick().Subscribe([this] { _onBack.OnNext(); }).AddTo(*this);
    // Both panels start hidden, so a reward set before this point would vanish from view.
    _coinsRewardPanel->SetActive(false);
    _moneyRewardPanel->SetActive(false);
    return ABaseScreen::Initialize();
}

void BaseWinScreen::SetMoneyReward(int money) {
    ShowReward(_moneyRewardPanel, _moneyRewardIndicator, money);
}

void BaseWinScreen::SetCoinsReward(int coins) {
    ShowReward(_coinsRewardPanel, _coinsRewardIndicator, coins);
}

// ---- lose screen ----

void UserLevelLoseScreenUI::Describe(eng::Fields& fields) {
    ABaseScreen::Describe(fields);
    fields.Add("retryButton", _retryButton);
    fields.Add("backButton", _backButton);
    fields.Add("likeButton", _likeButton);
    fields.Add("likeIndicator", _likeIndicator);
    fields.Add("dislikeButton", _dislikeButton);
    fields.Add("dislikeIndicator", _dislikeIndicator);
}

eng::Task<> UserLevelLoseScreenUI::Initialize() {
    // Subscribed here and not in Show, so showing the screen again adds no second handler.
    _retryButton->OnClick()
        .Subscribe([this] {
            _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
            _onRetry.OnNext();
        })
        .AddTo(*this);
    _backButton->OnClick()
        .Subscribe([this] {
            _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
            _onBack.OnNext();
        })
        .AddTo(*this);
    co_await ABaseScreen::Initialize();
}

eng::Task<> UserLevelLoseScreenUI::Show(bool instantly) {
    // Done before the base show, so the buttons are already hidden when it starts.
    UpdateLikeButton();
    UpdateDislikeButton();
    co_await ABaseScreen::Show(instantly);
}

void UserLevelLoseScreenUI::UpdateLikeButton() {
    // Hidden when the level just played is not the selected user level; until the rating services exist, there
    // is no level to rate at all.
    _likeButton->Object().SetActive(false);
}

void UserLevelLoseScreenUI::UpdateDislikeButton() {
    _dislikeButton->Object().SetActive(false);
}

void RegisterUserLevelScreenComponents(eng::ComponentRegistry& registry) {
    registry.Register<UserLevelGameplayScreen>("UserLevelGameplayScreen");
    registry.Register<BaseWinScreen>("BaseWinScreen");
    registry.Register<UserLevelLoseScreenUI>("UserLevelLoseScreenUI");
}

}  // namespace lv
