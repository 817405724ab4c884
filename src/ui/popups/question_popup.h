#pragma once

#include <functional>
#include <string>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/wallet/money_service.h"
#include "platform/ads/advertisement_service.h"
#include "ui/screens_core/base_screen.h"
#include "ui/toasts/popup_message_service.h"

namespace lv {

/// The question popup. Its opener hides it; a popup left open can be accepted again, paying again each time.
class QuestionPopup final : public ABasePopup, public IQuestionPopup {
public:
    enum class Mode { None = 0, Ads = 1, Money = 2, Coins = 3, MoneyNoTranzaction = 4, CoinsNoTranzaction = 5 };

    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override {
        injector.Get(_advertisementService);
        injector.Get(_popupMessageService);
        injector.Get(_moneyService);
    }

    eng::Task<> InitializeAsync() override;
    /// Shows the badge of the price set before this call.
    eng::Task<> Show() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }
    [[nodiscard]] const eng::IObservable<>& OnApply() const override { return _onApply; }

    IQuestionPopup& SetAdsPrice() override;
    IQuestionPopup& SetCoinsPrice(int coins, bool enableTransaction) override;
    /// Money is priced only by those that hold the popup itself.
    IQuestionPopup& SetMoneyPrice(int money, bool enableTransaction);
    IQuestionPopup& DisablePrice() override;
    IQuestionPopup& Setup(const std::string& text, const std::string& clickButtonText,
                          std::function<void()> onClick) override;

    [[nodiscard]] Mode PriceMode() const { return _mode; }
    /// What a press on the accept button does; done when the price is settled either way.
    eng::Task<> Accept();

private:
    /// Pays the price of `_mode` from `wallet` when it holds enough; false (with a red toast) when it does not.
    bool Pay(eng::ReactiveProperty<int>& wallet, int price, bool deduct);
    void Apply();

    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<IPopupMessageService> _popupMessageService;
    eng::Inject<IMoneyService> _moneyService;
    eng::Ref<eng::Text> _text;
    eng::Ref<eng::Text> _buttonText;
    eng::Ref<eng::Button> _acceptButton;
    eng::Ref<eng::Button> _backgroundTouchArea;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::GameObject> _adsIndicator;
    eng::Ref<eng::GameObject> _moneyIndicator;
    eng::Ref<eng::GameObject> _coinsIndicator;
    eng::Ref<eng::Text> _moneyText;
    eng::Ref<eng::Text> _coinsText;
    Mode _mode = Mode::None;
    int _coinsPrice = 0;
    int _moneyPrice = 0;
    eng::Subject<> _onClosed;
    eng::Subject<> _onApply;
    std::function<void()> _clickAction;
};

/// One text and a close button.
class WarningMessagePopup final : public ABasePopup, public IWarningMessagePopup {
public:
    void Describe(eng::Fields& fields) override;
    eng::Task<> InitializeAsync() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }
    IWarningMessagePopup& SetText(const std::string& text) override;

private:
    eng::Ref<eng::Text> _text;
    eng::Ref<eng::Button> _backButton;
    eng::Subject<> _onClosed;
};

/// A panel about the maker's other games, which the player can only close: by its back button or by a press
/// beside it.
class OurGamesPopup final : public ABasePopup, public IOurGamesPopup {
public:
    void Describe(eng::Fields& fields) override;
    eng::Task<> InitializeAsync() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }

private:
    eng::Ref<eng::Button> _backgroundTouchArea;
    eng::Ref<eng::Button> _backButton;
    eng::Subject<> _onClosed;
};

}  // namespace lv
