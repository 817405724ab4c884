/*
 * Builds one shop page from its catalogue and keeps it in step with the look, the shop and the
 * collections. PreloadIcons comes first, then a single Initialize, which copies the catalogue,
 * lays out the buttons and subscribes. A click on an item asks the look to select it; the new name
 * comes back through SelectedName and repaints the item and the buy button, and Buy acts on that
 * same name. The hat and skin presenters supply the shop, the catalogue and its grouping through
 * virtual methods. Apart from the page, CatHatDisplay follows the worn hat and shows its picture.
 */
#include "ui/screens/shop/shop_presenter.h"

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "level/collectibles/collectibles_service_impl.h"

namespace lv {

namespace {

/// The term of an item's name; skins use it too.
std::string NameTerm(const std::string& name) {
    // An item named "Top" is looked up as "hat_Top", so renaming a catalogue entry also changes
    // the term it needs.
    return "hat_" + name;
}

// Works for hat and skin entries alike, as both offer Name and GetVariant. An entry without a
// variant 0 gets price 0 and no collectible, so it counts as not held back.
template <class Entry>
ShopProduct ProductOf(const Entry& entry, const std::string& icon) {
    auto variant = entry.GetVariant(0);
    return ShopProduct{entry.Name(), icon, variant ? variant->Price() : 0,
                       variant ? variant->unlockCollectibleItem : std::string{}};
}

}  // namespace

// Item buttons.

void HatCustomizableButton::Describe(eng::Fields& fields) {
    CustomizableButton::Describe(fields);
    fields.Add("lock", _lock);
    fields.Add("background", _background);
    fields.Add("border", _border);
}

void HatCustomizableButton::Unlock() {
    // The lock is optional, unlike the background and the border, which are used untested below.
    // Nothing here shows the lock again, so opening an item is one-way and may be repeated.
    if (_lock) {
        _lock->Object().SetActive(false);
    }
}

void HatCustomizableButton::SetBackground(std::shared_ptr<eng::Sprite> sprite) {
    _background->SetSprite(std::move(sprite));
}

void HatCustomizableButton::SetBorderColor(eng::Color color) {
    _border->SetColor(color);
}

// The page.

void ShopPresenter::Describe(eng::Fields& fields) {
    fields.Add("onBuyProduct", _onBuyProduct);
    fields.Add("buttonPrefab", _buttonPrefab);
    fields.Add("normalPagebuttonPrefab", _normalPagebuttonPrefab);
    fields.Add("posterbuttonPrefab", _posterbuttonPrefab);
    fields.Add("pageContainer", _pageContainer);
    fields.Add("pageButtons", _pageButtons);
    fields.Add("buyButton", _buyButton);
    fields.Add("buyText", _buyText);
    fields.Add("shopProductSettings", _shopProductSettings);
    fields.Add("itemsPerPage", _itemsPerPage);
    fields.Add("emptyHat", _emptyHat);
}

void ShopPresenter::Inject(eng::Injector& injector) {
    injector.Get(_playerViewService);
    injector.Get(_popupMessageService);
    injector.Get(_collectiblesService);
    injector.Get(_soundService);
    injector.Get(_globalSettings);
}

void ShopPresenter::OnDestroy() {
    // A token of 0 means not subscribed, which covers a page destroyed before Initialize. The shop
    // is tested first because it may be gone at shutdown, and Shop() would then reach through an
    // empty reference.
    if (_bought != 0 && HasShop()) {
        Shop().OnProductBought().Remove(_bought);
        _bought = 0;
    }
    if (_collected != 0 && _collectiblesService) {
        _collectiblesService->OnCollectItem.Remove(_collected);
        _collected = 0;
    }
    UnloadIcons();
}

eng::Task<> ShopPresenter::PreloadIcons() {
    std::vector<eng::Task<>> loads;
    // Asks for the catalogue afresh, because _products is not filled until Initialize. Entries
    // without an icon key are skipped and get no place in _hatsIcons.
    for (const auto& product : Products()) {
        if (!product.icon.empty()) {
            loads.push_back(LoadIcon(product.name, product.icon));
        }
    }
    co_await eng::WhenAll(std::move(loads));
}

// Both strings are taken by value: the load outlives the loop in PreloadIcons and the product list
// it walks, so references would dangle after the wait.
eng::Task<> ShopPresenter::LoadIcon(std::string name, std::string key) {
    auto icon = co_await GetEngine().GetModule<eng::Content>().LoadAsync<eng::Sprite>(std::move(key));
    _hatsIcons[name] = std::move(icon);
}

void ShopPresenter::UnloadIcons() {
    _hatsIcons.clear();
}

void ShopPresenter::Initialize() {
    // This copy stays unchanged afterwards, so the pointers FindProduct hands out remain valid.
    _products = Products();
    // LayOut starts at page 0 and adds pages only when it moves on, so the first one must exist
    // before it runs.
    _pageContainer->AddPage();
    _pageContainer->ShowPage(0);
    _bought = Shop().OnProductBought().Add([this](const std::string& name) { UpdateProductsButton(name); });
    GetEngine()
        .GetModule<eng::Localization>()
        .OnLocalize()
        .Subscribe([this](const eng::Unit&) { UpdateBuyButton(); })
        .AddTo(*this);
    _collected = _collectiblesService->OnCollectItem.Add([this](const std::string&, const ICollectibleItemInfo& item,
                                                                const ICollectibleInfoData& data,
                                                                int) { UpdateProductButton(item, data); });
    // The groups are a temporary that ends with this statement; the buttons made from them must
    // keep copies, not references.
    LayOut(GetDatabaseEntries());
    ResetPageButtons();
    if (!_pageButtonsList.empty()) {
        _pageButtonsList.front()->SetActtivated(true);
    }
    Subscribes();
    // Gives the item selected before the page was built its look, without waiting for a change of
    // name.
    ChangeSelectedButton();
    UpdateBuyButton();
}

void ShopPresenter::Subscribes() {
    if (_buyButton) {
        _buyButton->OnClick().Subscribe([this] { Buy(); }).AddTo(*this);
    }
    // Also catches changes that did not start with a click here, and the late change after a
    // click, once the look has loaded the item.
    SelectedName()
        .Subscribe([this](const std::string&) {
            ChangeSelectedButton();
            UpdateBuyButton();
        })
        .AddTo(*this);
}

// Page and count run on across groups, so standard groups share pages. With 6 per page, 8 standard
// items and 2 collection items, page 0 takes 6, page 1 takes 2, and the collection starts on page
// 2.
void ShopPresenter::LayOut(const std::vector<Group>& groups) {
    int page = 0;
    int count = 0;
    for (const auto& group : groups) {
        // Collection items always begin on a page of their own.
        if (group.collection && count > 0) {
            _pageContainer->AddPage();
            ++page;
            count = 0;
        }
        const auto& pageButton = group.collection ? _posterbuttonPrefab : _normalPagebuttonPrefab;
        for (const auto& product : group.products) {
            auto button = CreateProductButton(product);
            _pageContainer->InsertOnPage(page, button->Object());
            // Tested before the count goes up: with 6 per page, the sixth item arrives at count 5,
            // fills the page and opens the next one. A collection group that follows then finds
            // count 0 and adds no further page.
            if (count + 1 >= _itemsPerPage) {
                _pageContainer->AddPage();
                ++page;
                count = 0;
            } else if (count == 0) {
                // The page button is made with the first item of its page, so a page that receives
                // no item gets none. The template is that of the group this first item belongs to.
                CreatePageButton(pageButton, page);
                count = 1;
            } else {
                ++count;
            }
        }
    }
}

eng::Ref<PageButton> ShopPresenter::CreatePageButton(const eng::ContentRef& pageButton, int page) {
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    auto object = loader.Instantiate(pageButton.key, *Object().GetScene(), &_pageButtons->Object());
    auto button = object->GetComponent<PageButton>();
    // The label is taken before the button joins the list, so it counts from 1: the first button
    // reads "1" and opens page 0.
    button->SetText(std::to_string(_pageButtonsList.size() + 1));
    _pageButtonsList.push_back(button);
    button->OnClicked()
        .Subscribe([this, page, button] {
            _pageContainer->ShowPage(page);
            // All marks are cleared before the clicked one is set, which keeps a single page
            // button active.
            ResetPageButtons();
            if (button) {
                button->SetActtivated(true);
            }
        })
        .AddTo(*this);
    return button;
}

void ShopPresenter::ResetPageButtons() {
    for (auto& button : _pageButtonsList) {
        if (button) {
            button->SetActtivated(false);
        }
    }
}

eng::Ref<HatCustomizableButton> ShopPresenter::CreateProductButton(const ShopProduct& product) {
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    auto object = loader.Instantiate(_buttonPrefab.key, *Object().GetScene(), &Object());
    object->SetName(product.name);  // so that the driver and the object tree find it
    auto button = object->GetComponent<HatCustomizableButton>();
    // Held back items show progress, such as "3 / 5", and are faded; their lock is left alone. The
    // others go straight to the opened look with name and ownership.
    if (auto collectible = IsHeldBack(product) ? Collectible(product) : nullptr) {
        button->SetText(eng::FormatText("{0} / {1}", _collectiblesService->GetCollectibleCount(collectible->Id()),
                                        collectible->MaxAmount()));
        button->SetFade(true);
        button->SetBackground(_shopProductSettings->CanBuySprite());
        button->SetBorderColor(_shopProductSettings->CanBuyColor());
    } else {
        ShowOpenedProduct(*button, product.name);
    }
    button->SetHighlight(false);
    // Icons are read once, here. One that was not preloaded leaves the button with the picture of
    // its template.
    if (auto icon = _hatsIcons.find(product.name); icon != _hatsIcons.end()) {
        button->SetIcon(icon->second);
    }
    // Captures a copy of the name and looks the product up again at the click, because the product
    // passed in belongs to a list that is gone once the layout is done.
    button->AddClickEvent([this, name = product.name] {
        if (const auto* clicked = FindProduct(name)) {
            ClickProduct(*clicked);
        }
    });
    _productButtons[product.name] = button;
    return button;
}

// Does not touch the fade, so a caller that opens a faded button must clear that itself.
void ShopPresenter::ShowOpenedProduct(HatCustomizableButton& button, const std::string& name) {
    button.SetText(Translate(NameTerm(name)));
    button.Unlock();
    ShowOwnership(button, name);
}

// Also the look a button falls back to when it loses the selection, which is why ownership is
// asked for anew and not remembered.
void ShopPresenter::ShowOwnership(HatCustomizableButton& button, const std::string& name) {
    bool owned = Shop().IsUnlocked(name);
    button.SetBackground(owned ? _shopProductSettings->BoughtSprite() : _shopProductSettings->CanBuySprite());
    button.SetBorderColor(owned ? _shopProductSettings->BoughtColor() : _shopProductSettings->CanBuyColor());
}

void ShopPresenter::ClickProduct(const ShopProduct& product) {
    // Checked at each click, so an item becomes selectable as soon as its collection is complete,
    // with no new handler.
    if (IsHeldBack(product)) {
        return;
    }
    // A second click on the item worn takes it off. The name changes once the look has loaded the new item, and
    // the page follows it then; until that it shows the current state.
    Select(product.name == SelectedName().Value() ? _emptyHat : product.name);
    ChangeSelectedButton();
    UpdateBuyButton();
}

void ShopPresenter::ChangeSelectedButton() {
    const std::string& selected = SelectedName().Value();
    // The earlier button is reset before the new one is marked. If both are the same, the selected
    // look is painted last and wins, so calling this again is harmless.
    if (!_selectedProductName.empty()) {
        if (auto previous = _productButtons.find(_selectedProductName); previous != _productButtons.end()) {
            previous->second->SetHighlight(false);
            ShowOwnership(*previous->second, _selectedProductName);
        }
    }
    auto found = _productButtons.find(selected);
    // The empty item has no button. Then nothing is marked, and the remembered name stays, which
    // at worst resets the same button once more next time.
    if (found == _productButtons.end()) {
        return;
    }
    found->second->SetHighlight(true);
    found->second->SetBackground(_shopProductSettings->SelectedSprite());
    found->second->SetBorderColor(_shopProductSettings->SelectedColor());
    _selectedProductName = selected;
}

void ShopPresenter::UpdateBuyButton() {
    if (!_buyButton || !_buyText) {
        return;
    }
    const std::string& selected = SelectedName().Value();
    const ShopProduct* product = FindProduct(selected);
    // A saved name that has left the catalogue is nothing to buy, like the empty item.
    if (selected == _emptyHat || product == nullptr) {
        // The order of the cases matters: the empty item and unknown names are sorted out before
        // the shop is asked about ownership, and the price is read only where a product was found.
        _buyButton->SetInteractable(false);
        _buyText->SetText(Translate("no_hat"));
    } else if (!Shop().IsUnlocked(selected)) {
        _buyButton->SetInteractable(true);
        _buyText->SetText(fmt::format("{} ({})", Translate("buy"), product->price));
    } else {
        _buyButton->SetInteractable(false);
        _buyText->SetText(Translate("unlocked"));
    }
}

void ShopPresenter::Buy() {
    // A copy, so the whole purchase works on one name even if the selection changes while it runs.
    std::string name = SelectedName().Value();
    // A development build takes the item without paying, and without the sound, event or message
    // of a purchase. In other builds an item already owned falls through to the refresh.
    if (_globalSettings->DevelopmentBuild()) {
        Shop().TryTakeFreeItem(name, false);
    } else if (!Shop().IsUnlocked(name)) {
        if (Shop().TryBuyItemName(name)) {
            _soundService->PlayOneShortSound(SoundType::CompletedPurchaseSound);
            _onBuyProduct.Invoke();
            _popupMessageService->ShowMessage(Translate("hat_bought"), PopupMessageType::Green);
        } else {
            _soundService->PlayOneShortSound(SoundType::ClickButtonClip);
            _popupMessageService->ShowMessage(Translate("not_enough_money"), PopupMessageType::Red);
        }
    }
    // Runs on each path, so a successful purchase turns the price into the owned caption and
    // disables the button.
    UpdateBuyButton();
}

void ShopPresenter::UpdateProductsButton(const std::string& name) {
    // Names without a button on this page are ignored. The repaint goes through the selection, so
    // a bought item that is selected keeps the selected look.
    if (_productButtons.contains(name)) {
        ChangeSelectedButton();
    }
}

void ShopPresenter::UpdateProductButton(const ICollectibleItemInfo& itemInfo, const ICollectibleInfoData& infoState) {
    // Goes on after a match, because several products may wait for the same collectible and each
    // needs its new progress.
    for (const auto& product : _products) {
        auto collectible = Collectible(product);
        if (collectible == nullptr || collectible->Id() != itemInfo.Id()) {
            continue;
        }
        auto found = _productButtons.find(product.name);
        if (found == _productButtons.end()) {
            return;
        }
        auto& button = *found->second;
        // At 4 of 5 only the caption changes. At 5 of 5 the fade goes first, then the button gets
        // its name, loses its lock and shows ownership, as if it had been built open.
        if (infoState.Amount() < itemInfo.MaxAmount()) {
            button.SetText(eng::FormatText("{0} / {1}", infoState.Amount(), itemInfo.MaxAmount()));
        } else {
            button.SetFade(false);
            ShowOpenedProduct(button, product.name);
        }
    }
}

std::shared_ptr<ICollectibleItemInfo> ShopPresenter::Collectible(const ShopProduct& product) {
    if (product.unlockCollectible.empty()) {
        return nullptr;
    }
    // The reference points into the map, so assigning to it fills the cache. Each collectible is
    // loaded on first need and reused; a null result is not kept as an answer and is tried again
    // on the next call.
    auto& held = _collectibles[product.unlockCollectible];
    if (held == nullptr) {
        held = GetEngine().GetModule<eng::Content>().Load<CollectibleItemInfo>(product.unlockCollectible);
    }
    return held;
}

bool ShopPresenter::IsHeldBack(const ShopProduct& product) {
    auto collectible = Collectible(product);
    // The null test comes first, since the last comparison needs the collectible. With a maximum
    // of 5, a count of 4 holds the item back and 5 frees it; a development build holds nothing
    // back.
    return collectible != nullptr && !_globalSettings->DevelopmentBuild() &&
           _collectiblesService->GetCollectibleCount(collectible->Id()) < collectible->MaxAmount();
}

// Returns a pointer into _products, or null for a name that is not in the catalogue. The first
// entry wins if two share a name.
const ShopProduct* ShopPresenter::FindProduct(const std::string& name) {
    for (const auto& product : _products) {
        if (product.name == name) {
            return &product;
        }
    }
    return nullptr;
}

std::string ShopPresenter::Translate(const std::string& term) const {
    return GetEngine().GetModule<eng::Localization>().Translate(term);
}

// The twins.

void HatsShopPresenter::Inject(eng::Injector& injector) {
    // The base takes the services the page shares; the shop is injected here because its type
    // differs between hats and skins.
    ShopPresenter::Inject(injector);
    injector.Get(_hatsShop);
}

std::vector<ShopProduct> HatsShopPresenter::Products() {
    std::vector<ShopProduct> products;
    for (const auto& entry : _hatsShop->GetEntry()) {
        // The icon of a hat is the sprite of its variant 0. A hat without that variant gets an
        // empty key, which PreloadIcons skips.
        auto hat = entry.GetVariant(0);
        products.push_back(ProductOf(entry, hat ? hat->sprite.key : std::string{}));
    }
    return products;
}

std::vector<ShopPresenter::Group> HatsShopPresenter::GetDatabaseEntries() {
    // The shop gives the player its first hat at start-up: that one is owned from the start.
    Group fromStart, standard, collection{{}, true};
    bool first = true;
    for (auto& product : Products()) {
        // The flag is used up by the first catalogue entry whatever it is, even one skipped or
        // held back below. It marks a place in the catalogue, not the first hat that gets a
        // button.
        bool isFirst = std::exchange(first, false);
        if (product.name == EmptyHat()) {
            continue;
        }
        // The collectible is tested before the position, so a first hat that waits for a
        // collection goes to the collection group.
        if (!product.unlockCollectible.empty()) {
            collection.products.push_back(std::move(product));
        } else if (isFirst) {
            fromStart.products.push_back(std::move(product));
        } else {
            standard.products.push_back(std::move(product));
        }
    }
    return {std::move(fromStart), std::move(standard), std::move(collection)};
}

void SkinsShopPresenter::Inject(eng::Injector& injector) {
    ShopPresenter::Inject(injector);
    injector.Get(_skinShop);
}

std::vector<ShopProduct> SkinsShopPresenter::Products() {
    std::vector<ShopProduct> products;
    for (const auto& entry : _skinShop->GetEntry()) {
        auto skin = entry.GetVariant(0);
        // Skins use the neutral picture of variant 0 as their icon.
        products.push_back(ProductOf(entry, skin ? skin->neutral.key : std::string{}));
    }
    return products;
}

std::vector<ShopPresenter::Group> SkinsShopPresenter::GetDatabaseEntries() {
    Group standard, collection{{}, true};
    // Keeps catalogue order within each group. The products are this call's own list, so they can
    // be moved out without touching _products.
    for (auto& product : Products()) {
        if (product.name == EmptyHat()) {
            continue;
        }
        (product.unlockCollectible.empty() ? standard : collection).products.push_back(std::move(product));
    }
    return {std::move(standard), std::move(collection)};
}

// The worn hat.

void CatHatDisplay::Start() {
    // Must be taken before the subscription, since showing a hat replaces the picture and the
    // authored one could not be recovered.
    _noHat = _hatImage ? _hatImage->GetSprite() : nullptr;
    _playerViewService->SelectedHat()
        .Subscribe([this](const std::string&) {
            auto hat = _playerViewService->SelectedHatObject();
            // The number goes up before the load starts and travels with it. If hat 1 is still
            // loading when hat 2 is chosen, request 1 no longer equals 2 and its picture is
            // dropped.
            ShowHat(hat ? hat->sprite.key : std::string{}, ++_request).Forget();
        })
        .AddTo(*this);
}

eng::Task<> CatHatDisplay::ShowHat(std::string key, int request) {
    std::shared_ptr<eng::Sprite> sprite = _noHat;
    // With no key the authored picture is set without a load, but the request still counts, so a
    // slower earlier load cannot put a removed hat back.
    if (!key.empty()) {
        sprite = co_await GetEngine().GetModule<eng::Content>().LoadAsync<eng::Sprite>(key);
    }
    // Only the newest name counts: an older load that ends later shows nothing.
    if (request == _request && _hatImage) {
        _hatImage->SetSprite(std::move(sprite));
    }
}

}  // namespace lv
