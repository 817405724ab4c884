#pragma once

#include "core/states/async_state_machine.h"
#include "engine/di/container.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/audio/sound_service.h"
#include "meta/wallet/money_service.h"
#include "platform/ads/advertisement_service.h"
#include "ui/screens/shop/shop_presenter.h"
#include "ui/screens_core/base_screen.h"
#include "ui/toasts/popup_message_service.h"

namespace eng {
class Engine;
}

namespace lv {

/// Where the player dresses the cat: a hat tab and a skin tab over their shop pages, the wallet, 25 money for a
/// watched video, and the way back home.
class ShopScreen final : public ABaseScreen, public IShopScreen {
public:
    /// What a watched video pays.
    static constexpr int kFreeMoney = 25;

    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void OnDestroy() override;

    /// Builds both pages, their icons loaded first, then listens to the controls and follows the wallet.
    eng::Task<> Initialize() override;
    eng::Task<> GiveMoneyRewardAsync();

private:
    void Listen(const eng::Ref<eng::Button>& button, std::function<void()> action);
    void ShowTab(bool hats);
    void Click() { _soundService->PlayOneShortSound(SoundType::ClickButtonClip); }

    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<IMoneyService> _moneyService;
    eng::Inject<IAdvertisementService> _advertisementService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<IPopupMessageService> _messageService;
    eng::Ref<eng::Button> _backButton, _hatsShopButton, _skinsShopButton, _freeMoneyButton;
    eng::Ref<eng::Text> _moneyText, _coinsText;
    eng::Ref<HatsShopPresenter> _shopPresenter;
    eng::Ref<SkinsShopPresenter> _skinsShopPresenter;
    eng::Ref<eng::CanvasGroup> _hatsGroup, _skinsGroup;
};

void RegisterShopScreenComponents(eng::Engine& engine);

}  // namespace lv
