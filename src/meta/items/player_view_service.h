#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/helpers/disposables_cache.h"
#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "engine/di/container.h"
#include "meta/items/item_shops.h"
#include "meta/look/player_view_service.h"

namespace lv {

/// The cat's look over the two shops and the save file "PlayerView". Any item of the catalogue may be selected,
/// to try it on; only owned ones are saved, and `SetLastAvailable` returns to them. Only the selected hat and skin
/// keep their pictures loaded. One selection of either kind loads at a time; others asked for meanwhile are
/// dropped.
class PlayerViewService final : public IPlayerViewService, public ISaveReloadHandler {
public:
    static constexpr std::string_view kFile = "PlayerView";

    struct Data {
        static constexpr std::string_view kSaveName = "PlayerViewService.Data";
        void Describe(auto& members) {
            members.Add("SelectedHat", SelectedHat);
            members.Add("SelectedSkin", SelectedSkin);
        }
        std::string SelectedHat;
        std::string SelectedSkin;
    };

    PlayerViewService() = default;
    PlayerViewService(const PlayerViewService&) = delete;
    PlayerViewService& operator=(const PlayerViewService&) = delete;
    ~PlayerViewService() override;

    void Inject(eng::Injector& injector) {
        injector.Get(_hatsShop);
        injector.Get(_skinsShop);
        injector.Get(_saveService);
    }

    /// Selects the saved hat and skin; a saved name that has left its catalogue gives way to the catalogue's first
    /// entry.
    eng::Task<> InitializeAsync() override;
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedHat() const override {
        return _selectedHat;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedSkin() const override {
        return _selectedSkin;
    }
    [[nodiscard]] std::shared_ptr<const Hat> SelectedHatObject() const override {
        return _hatsShop->GetItemByName(_selectedHat.Value());
    }
    [[nodiscard]] std::shared_ptr<const Skin> SelectedSkinObject() const override {
        return _skinsShop->GetItemByName(_selectedSkin.Value());
    }
    /// A picture that fails to load fails the selection: the name stays, the pictures loaded for the failed item
    /// are let go, and later selections are accepted again.
    eng::Task<> SelectHat(std::string hat) override;
    eng::Task<> SelectSkin(std::string skin) override;
    eng::Task<> SetLastAvailable() override;
    /// Selects what the replaced "PlayerView" holds, with the same fallback as at start-up.
    eng::Task<> ReloadSave() override;

    [[nodiscard]] bool IsLoading() const { return _loading; }

private:
    template <class Shop, class Item>
    eng::Task<> Select(Shop& shop, eng::ReactiveProperty<std::string>& selected, std::string name);
    /// The saved record, or the first names; names outside the catalogues replaced by the first ones.
    Data ReadRecord();
    void Save() { _saveService->Save(_saveDataIntance, std::string(kFile)); }

    eng::Inject<IHatsShop> _hatsShop;
    eng::Inject<ISkinsShop> _skinsShop;
    eng::Inject<ISaveService> _saveService;
    std::string _lastAvailableHat;
    std::string _lastAvailableSkin;
    eng::ReactiveProperty<std::string> _selectedHat{std::string{}};
    eng::ReactiveProperty<std::string> _selectedSkin{std::string{}};
    Data _saveDataIntance;
    DisposablesCache _disposable;
    eng::CallbackList<const std::string&>::Token _hatBought = 0;
    eng::CallbackList<const std::string&>::Token _skinBought = 0;
    bool _loading = false;
};

}  // namespace lv
