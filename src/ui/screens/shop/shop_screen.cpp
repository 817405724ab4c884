/*
 * Prepares the hat and skin pages, then connects the buttons and wallet labels to the injected
 * services. The listeners are attached at the end of Initialize, so no tap is handled before both
 * pages are ready. After that, a tab button only swaps the visible canvas group, while the free
 * money button awaits a rewarded ad and writes to the balance that the money label follows.
 */
#include "ui/screens/shop/shop_screen.h"

#include "engine/content/scene_loader.h"
#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "flow/app_states.h"
#include "flow/pending_states.h"

namespace lv {

namespace {

// Hides a group without deactivating its object. Alpha 0 alone would leave an unseen tab taking
// taps, so interaction and raycast blocking change with it. An unset group is skipped.
void SetShown(const eng::Ref<eng::CanvasGroup>& group, bool shown) {
    if (group) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
}

}  // namespace

void ShopScreen::Describe(eng::Fields& fields) {
    // The base describes the panel field, which the base Initialize dereferences.
    ABaseScreen::Describe(fields);
    fields.Add("backButton", _backButton);
    fields.Add("hatsShopButton", _hatsShopButton);
    fields.Add("skinsShopButton", _skinsShopButton);
    fields.Add("freeMoneyButton", _freeMoneyButton);
    fields.Add("moneyText", _moneyText);
    fields.Add("coinsText", _coinsText);
    fields.Add("shopPresenter", _shopPresenter);
    fields.Add("skinsShopPresenter", _skinsShopPresenter);
    fields.Add("hatsGroup", _hatsGroup);
    fields.Add("skinsGroup", _skinsGroup);
}

void ShopScreen::Inject(eng::Injector& injector) {
    injector.Get(_appStateService);
    injector.Get(_moneyService);
    injector.Get(_advertisementService);
    injector.Get(_soundService);
    injector.Get(_messageService);
}

void ShopScreen::OnDestroy() {
    if (_shopPresenter) {
        _shopPresenter->UnloadIcons();
    }
    if (_skinsShopPresenter) {
        _skinsShopPresenter->UnloadIcons();
    }
}

// Skips an unset button. AddTo ties the subscription to this screen's lifetime, which matters
// because the actions capture this.
void ShopScreen::Listen(const eng::Ref<eng::Button>& button, std::function<void()> action) {
    if (button) {
        button->OnClick().Subscribe(std::move(action)).AddTo(*this);
    }
}

eng::Task<> ShopScreen::Initialize() {
    // Each presenter has its icons before its own Initialize runs. Unlike buttons and labels, the
    // presenters are not null-checked here, so both must be set.
    co_await _shopPresenter->PreloadIcons();
    _shopPresenter->Initialize();
    co_await _skinsShopPresenter->PreloadIcons();
    _skinsShopPresenter->Initialize();
    // Must precede the subscriptions: a second call throws here, so no button gets two listeners.
    co_await ABaseScreen::Initialize();
    Listen(_backButton, [this] {
        Click();
        // A tap during a transition fails with the machine's error and changes nothing.
        _appStateService
            ->GoToStateAsync<AppStateMenu>(
                [](AppStateMenu& menu) { menu.SetTargetScreen<IHomeScreen>(nullptr, false); })
            .Forget();
    });
    Listen(_hatsShopButton, [this] {
        Click();
        ShowTab(true);
    });
    Listen(_skinsShopButton, [this] {
        Click();
        ShowTab(false);
    });
    Listen(_freeMoneyButton, [this] {
        Click();
        GiveMoneyRewardAsync().Forget();
    });
    auto follow = [this](const eng::Ref<eng::Text>& label, eng::ReactiveProperty<int>& amount) {
        if (label) {
            // Captures the label by copy, because the parameter is a reference and the
            // subscription outlives this call.
            amount.Subscribe([label](const int& value) { label->SetText(std::to_string(value)); }).AddTo(*this);
        }
    };
    follow(_moneyText, _moneyService->CurrentMoney());
    follow(_coinsText, _moneyService->CurrentCoins());
}

void ShopScreen::ShowTab(bool hats) {
    SetShown(hats ? _skinsGroup : _hatsGroup, false);
    SetShown(hats ? _hatsGroup : _skinsGroup, true);
}

eng::Task<> ShopScreen::GiveMoneyRewardAsync() {
    auto status = co_await _advertisementService->ShowRewardedAsync("shopFreeMoney_25");
    if (status == AdvertisementStatus::Completed) {
        // Read only after the ad has ended, so a balance changed meanwhile is not overwritten with
        // an old sum.
        auto& money = _moneyService->CurrentMoney();
        money.SetValue(ClampedSum(money.Value(), kFreeMoney));
    } else {
        _messageService->ShowMessage(GetEngine().GetModule<eng::Localization>().Translate("ads_not_loaded"),
                                     PopupMessageType::Red);
    }
}

void RegisterShopScreenComponents(eng::Engine& engine) {
    auto& registry = engine.Components();
    registry.Register<ShopScreen>("ShopScreen");
    registry.Register<HatsShopPresenter>("HatsShopPresenter");
    registry.Register<SkinsShopPresenter>("SkinsShopPresenter");
    registry.Register<HatCustomizableButton>("HatCustomizableButton");
    registry.Register<CatHatDisplay>("CatHatDisplay");
    eng::RegisterRecordAssets<ShopProductSettings>(engine);
}

}  // namespace lv
