#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/config/settings.h"
#include "engine/async/task.h"
#include "engine/content/asset.h"
#include "engine/di/container.h"
#include "engine/reactive/callback_list.h"
#include "engine/reactive/observable.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "level/collectibles/collectibles_service.h"
#include "meta/audio/sound_service.h"
#include "meta/items/item_shops.h"
#include "meta/look/player_view_service.h"
#include "ui/kit/customizable_button.h"
#include "ui/kit/page_container.h"
#include "ui/toasts/popup_message_service.h"

namespace eng {
class Engine;
class RectTransform;
}  // namespace eng

namespace lv {

/// The three looks of a shop item button: the background picture and the border colour of the selected item, of
/// one that is not owned (held back or for sale) and of an owned one.
class ShopProductSettings {
public:
    void Describe(eng::Fields& fields) {
        fields.Add("selectedSprite", _selectedSprite);
        fields.Add("canBuySprite", _canBuySprite);
        fields.Add("boughtSprite", _boughtSprite);
        fields.Add("selectedColor", _selectedColor);
        fields.Add("canBuyColor", _canBuyColor);
        fields.Add("boughtColor", _boughtColor);
    }
    [[nodiscard]] const std::shared_ptr<eng::Sprite>& SelectedSprite() const { return _selectedSprite; }
    [[nodiscard]] const std::shared_ptr<eng::Sprite>& CanBuySprite() const { return _canBuySprite; }
    [[nodiscard]] const std::shared_ptr<eng::Sprite>& BoughtSprite() const { return _boughtSprite; }
    [[nodiscard]] eng::Color SelectedColor() const { return _selectedColor; }
    [[nodiscard]] eng::Color CanBuyColor() const { return _canBuyColor; }
    [[nodiscard]] eng::Color BoughtColor() const { return _boughtColor; }

private:
    std::shared_ptr<eng::Sprite> _selectedSprite, _canBuySprite, _boughtSprite;
    eng::Color _selectedColor{1, 1, 1, 1}, _canBuyColor{1, 1, 1, 1}, _boughtColor{1, 1, 1, 1};
};

/// One item of a shop page: a picture, a caption, a lock, and a background and border that show its state.
class HatCustomizableButton final : public CustomizableButton {
public:
    void Describe(eng::Fields& fields) override;
    void Unlock();
    void SetBackground(std::shared_ptr<eng::Sprite> sprite);
    void SetBorderColor(eng::Color color);

private:
    eng::Ref<eng::UiImage> _lock, _background, _border;
};

/// What a page needs of one catalogue entry: its name, its variant 0's price, the content key of its icon and of
/// the collectible that holds it back (empty for none).
struct ShopProduct {
    std::string name;
    std::string icon;
    int price = 0;
    std::string unlockCollectible;
};

/// One shop page: a button per catalogue item on pages of `itemsPerPage`, page buttons below, trying an item on by
/// clicking it, and one buy button for the item tried on. Items that wait for a collection stay held back, showing
/// its progress, until the collection is complete. The hat and skin pages differ only in their shop, their part
/// of the look and how they group the catalogue.
class ShopPresenter : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void OnDestroy() override;

    /// Loads the icon of every catalogue entry that has one, all at once; a failing load fails the task.
    eng::Task<> PreloadIcons();
    /// Builds the pages once, after `PreloadIcons`.
    void Initialize();
    /// Lets go of every icon loaded by `PreloadIcons`.
    void UnloadIcons();

    [[nodiscard]] const std::map<std::string, eng::Ref<HatCustomizableButton>>& ProductButtons() const {
        return _productButtons;
    }
    [[nodiscard]] const std::vector<eng::Ref<PageButton>>& PageButtons() const { return _pageButtonsList; }
    [[nodiscard]] const std::map<std::string, std::shared_ptr<eng::Sprite>>& Icons() const { return _hatsIcons; }
    [[nodiscard]] eng::SceneEvent& OnBuyProduct() { return _onBuyProduct; }

protected:
    /// A run of catalogue entries laid out together, with the page-button template of its pages.
    struct Group {
        std::vector<ShopProduct> products;
        bool collection = false;
    };

    [[nodiscard]] virtual IShop& Shop() = 0;
    /// False once the shop's scope is gone (the game is shutting down).
    [[nodiscard]] virtual bool HasShop() const = 0;
    /// The catalogue, in order.
    [[nodiscard]] virtual std::vector<ShopProduct> Products() = 0;
    /// The catalogue in the groups the page shows, in their order.
    [[nodiscard]] virtual std::vector<Group> GetDatabaseEntries() = 0;
    /// The page's part of the look: the selected name, and selecting one (not awaited).
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<std::string>& SelectedName() = 0;
    virtual void Select(std::string name) = 0;

    [[nodiscard]] IPlayerViewService& PlayerView() { return *_playerViewService; }
    [[nodiscard]] const std::string& EmptyHat() const { return _emptyHat; }

private:
    eng::Task<> LoadIcon(std::string name, std::string key);
    void Subscribes();
    void LayOut(const std::vector<Group>& groups);
    eng::Ref<PageButton> CreatePageButton(const eng::ContentRef& pageButton, int page);
    void ResetPageButtons();
    eng::Ref<HatCustomizableButton> CreateProductButton(const ShopProduct& product);
    void ShowOpenedProduct(HatCustomizableButton& button, const std::string& name);
    void ClickProduct(const ShopProduct& product);
    void Buy();
    void UpdateBuyButton();
    void ChangeSelectedButton();
    void UpdateProductsButton(const std::string& name);
    void UpdateProductButton(const ICollectibleItemInfo& itemInfo, const ICollectibleInfoData& infoState);

    /// The collectible that holds the product back, or null for a standard one.
    [[nodiscard]] std::shared_ptr<ICollectibleItemInfo> Collectible(const ShopProduct& product);
    [[nodiscard]] bool IsHeldBack(const ShopProduct& product);
    [[nodiscard]] const ShopProduct* FindProduct(const std::string& name);
    void ShowOwnership(HatCustomizableButton& button, const std::string& name);
    [[nodiscard]] std::string Translate(const std::string& term) const;

    eng::Inject<IPlayerViewService> _playerViewService;
    eng::Inject<IPopupMessageService> _popupMessageService;
    eng::Inject<ICollectiblesService> _collectiblesService;
    eng::Inject<ISoundService> _soundService;
    eng::Inject<IGlobalSettings> _globalSettings;
    eng::SceneEvent _onBuyProduct;
    eng::ContentRef _buttonPrefab;
    eng::ContentRef _normalPagebuttonPrefab;
    eng::ContentRef _posterbuttonPrefab;
    eng::Ref<PageContainer> _pageContainer;
    eng::Ref<eng::RectTransform> _pageButtons;
    eng::Ref<eng::Button> _buyButton;
    eng::Ref<eng::Text> _buyText;
    eng::Asset<ShopProductSettings> _shopProductSettings;
    int _itemsPerPage = 6;
    std::string _emptyHat = "No Hat";

    std::vector<ShopProduct> _products;
    std::map<std::string, eng::Ref<HatCustomizableButton>> _productButtons;
    std::string _selectedProductName;
    std::map<std::string, std::shared_ptr<eng::Sprite>> _hatsIcons;
    std::vector<eng::Ref<PageButton>> _pageButtonsList;
    std::map<std::string, std::shared_ptr<ICollectibleItemInfo>> _collectibles;
    eng::CallbackList<const std::string&>::Token _bought = 0;
    eng::CallbackList<const std::string&, const ICollectibleItemInfo&, const ICollectibleInfoData&, int>::Token
        _collected = 0;
};

/// The hat page: the hats owned from the start, then those for sale, then those that wait for a collection.
class HatsShopPresenter final : public ShopPresenter {
public:
    void Inject(eng::Injector& injector) override;

protected:
    [[nodiscard]] IShop& Shop() override { return _hatsShop->Action(); }
    [[nodiscard]] bool HasShop() const override { return static_cast<bool>(_hatsShop); }
    [[nodiscard]] std::vector<ShopProduct> Products() override;
    [[nodiscard]] std::vector<Group> GetDatabaseEntries() override;
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedName() override {
        return PlayerView().SelectedHat();
    }
    void Select(std::string name) override { PlayerView().SelectHat(std::move(name)).Forget(); }

private:
    eng::Inject<IHatsShop> _hatsShop;
};

/// The skin page: the skins for sale (those owned from the start among them), then those that wait for a
/// collection.
class SkinsShopPresenter final : public ShopPresenter {
public:
    void Inject(eng::Injector& injector) override;

protected:
    [[nodiscard]] IShop& Shop() override { return _skinShop->Action(); }
    [[nodiscard]] bool HasShop() const override { return static_cast<bool>(_skinShop); }
    [[nodiscard]] std::vector<ShopProduct> Products() override;
    [[nodiscard]] std::vector<Group> GetDatabaseEntries() override;
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedName() override {
        return PlayerView().SelectedSkin();
    }
    void Select(std::string name) override { PlayerView().SelectSkin(std::move(name)).Forget(); }

private:
    eng::Inject<ISkinsShop> _skinShop;
};

/// A small picture of the hat the cat wears; with no hat it shows its authored picture.
class CatHatDisplay final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("hatImage", _hatImage); }
    void Inject(eng::Injector& injector) override { injector.Get(_playerViewService); }
    void Start() override;

private:
    eng::Task<> ShowHat(std::string key, int request);

    eng::Inject<IPlayerViewService> _playerViewService;
    eng::Ref<eng::UiImage> _hatImage;
    std::shared_ptr<eng::Sprite> _noHat;
    int _request = 0;
};

}  // namespace lv
