/*
 * Runs a question popup whose accept button may cost a video ad, money or coins, and two simpler
 * popups that can only be closed. The price setters choose a mode, `Show` turns it into a badge,
 * and `Accept` settles it through `Pay` or the ad service. A settled price ends in `Apply`, which
 * runs the opener's action and raises `OnApply`. Closing goes through `OnClosed` and costs
 * nothing.
 */
#include "ui/popups/question_popup.h"

#include "engine/locale/localization.h"
#include "engine/scene/game_object.h"

namespace lv {

void QuestionPopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("text", _text);
    fields.Add("buttonText", _buttonText);
    fields.Add("acceptButton", _acceptButton);
    fields.Add("backgroundTouchArea", _backgroundTouchArea);
    fields.Add("backButton", _backButton);
    fields.Add("adsIndicator", _adsIndicator);
    fields.Add("moneyIndicator", _moneyIndicator);
    fields.Add("coinsIndicator", _coinsIndicator);
    fields.Add("moneyText", _moneyText);
    fields.Add("coinsText", _coinsText);
}

eng::Task<> QuestionPopup::InitializeAsync() {
    // `Accept` may wait for a whole video, so the press starts it and does not wait for the
    // result.
    _acceptButton->OnClick().Subscribe([this] { Accept().Forget(); }).AddTo(*this);
    _backgroundTouchArea->OnClick().Subscribe([this] { _onClosed.OnNext(); }).AddTo(*this);
    _backButton->OnClick().Subscribe([this] { _onClosed.OnNext(); }).AddTo(*this);
    co_await ABasePopup::InitializeAsync();
}

eng::Task<> QuestionPopup::Show() {
    // At most one badge is on, and `Mode::None` turns off all three. The modes without a
    // transaction share the badge of their paying twin, so the player sees the same price either
    // way. Both labels are written even when their badge is hidden.
    _adsIndicator->SetActive(_mode == Mode::Ads);
    _moneyIndicator->SetActive(_mode == Mode::Money || _mode == Mode::MoneyNoTranzaction);
    _coinsIndicator->SetActive(_mode == Mode::Coins || _mode == Mode::CoinsNoTranzaction);
    _moneyText->SetText(std::to_string(_moneyPrice));
    _coinsText->SetText(std::to_string(_coinsPrice));
    co_await ABasePopup::Show();
}

// The price setters overwrite each other's mode, so the last one called decides. Amounts set
// earlier stay stored but have no effect until their mode returns.
IQuestionPopup& QuestionPopup::SetAdsPrice() {
    _mode = Mode::Ads;
    return *this;
}

// With `enableTransaction` false the player must still own `coins`, but accepting takes none of
// them.
IQuestionPopup& QuestionPopup::SetCoinsPrice(int coins, bool enableTransaction) {
    _mode = enableTransaction ? Mode::Coins : Mode::CoinsNoTranzaction;
    _coinsPrice = coins;
    return *this;
}

IQuestionPopup& QuestionPopup::SetMoneyPrice(int money, bool enableTransaction) {
    _mode = enableTransaction ? Mode::Money : Mode::MoneyNoTranzaction;
    _moneyPrice = money;
    return *this;
}

IQuestionPopup& QuestionPopup::DisablePrice() {
    _mode = Mode::None;
    return *this;
}

// Replaces the text and the action but leaves the price alone, so a reused popup keeps its former
// price unless a price setter or `DisablePrice` is called too.
IQuestionPopup& QuestionPopup::Setup(const std::string& text, const std::string& clickButtonText,
                                     std::function<void()> onClick) {
    _text->SetText(text);
    _buttonText->SetText(clickButtonText);
    _clickAction = std::move(onClick);
    return *this;
}

// The mode is read when the button is pressed, so a price set after `Show` is charged although the
// badge still shows the old one.
eng::Task<> QuestionPopup::Accept() {
    switch (_mode) {
        case Mode::None:
            Apply();
            break;
        case Mode::Ads: {
            // No video is shown when there is no action to earn. The other modes do not check
            // this: they settle the price and raise `OnApply` even without an action.
            if (!_clickAction) {
                co_return;
            }
            // The popup may be gone by the time the video ends; only a live popup goes on.
            auto self = eng::Ref<QuestionPopup>::To(*this);
            auto status = co_await _advertisementService->ShowRewardedAsync("openSecretMainMenu");
            if (!self) {
                co_return;
            }
            // Any status but `Completed` gives the same red toast and no reward; the popup stays
            // open for another try.
            if (status == AdvertisementStatus::Completed) {
                Apply();
            } else {
                _popupMessageService->ShowMessage(
                    GetEngine().GetModule<eng::Localization>().Translate("ads_not_loaded"), PopupMessageType::Red);
            }
            break;
        }
        case Mode::Money:
        case Mode::MoneyNoTranzaction:
            if (Pay(_moneyService->CurrentMoney(), _moneyPrice, _mode == Mode::Money)) {
                Apply();
            }
            break;
        case Mode::Coins:
        case Mode::CoinsNoTranzaction:
            if (Pay(_moneyService->CurrentCoins(), _coinsPrice, _mode == Mode::Coins)) {
                Apply();
            }
            break;
    }
}

// Owning exactly the price is enough: with 50 in the wallet a price of 50 passes and leaves 0,
// while 51 fails and changes nothing. With `deduct` false the first case passes and the wallet
// keeps its 50.
bool QuestionPopup::Pay(eng::ReactiveProperty<int>& wallet, int price, bool deduct) {
    if (wallet.Value() < price) {
        _popupMessageService->ShowMessage(GetEngine().GetModule<eng::Localization>().Translate("not_enough_money"),
                                          PopupMessageType::Red);
        return false;
    }
    if (deduct) {
        wallet.SetValue(wallet.Value() - price);
    }
    return true;
}

// The action runs before `OnApply`, so listeners find its effects already in place. In the paying
// modes the wallet has been reduced by then.
void QuestionPopup::Apply() {
    if (_clickAction) {
        _clickAction();
    }
    _onApply.OnNext();
}

void WarningMessagePopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("text", _text);
    fields.Add("backButton", _backButton);
}

eng::Task<> WarningMessagePopup::InitializeAsync() {
    _backButton->OnClick().Subscribe([this] { _onClosed.OnNext(); }).AddTo(*this);
    co_await ABasePopup::InitializeAsync();
}

IWarningMessagePopup& WarningMessagePopup::SetText(const std::string& text) {
    _text->SetText(text);
    return *this;
}

void OurGamesPopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("backgroundTouchArea", _backgroundTouchArea);
    fields.Add("backButton", _backButton);
}

eng::Task<> OurGamesPopup::InitializeAsync() {
    // Either button may be missing from the scene; the one that exists still closes the popup.
    for (auto* button : {&_backgroundTouchArea, &_backButton}) {
        if (*button) {
            (*button)->OnClick().Subscribe([this] { _onClosed.OnNext(); }).AddTo(*this);
        }
    }
    co_await ABasePopup::InitializeAsync();
}

}  // namespace lv
