#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/asset.h"
#include "engine/content/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/items/scriptable_database.h"
#include "ui/kit/customizable_button.h"

namespace lv {

/// A shop page over a catalogue of `T`: a button per item, which selects the item when it is owned, and a button
/// that buys a random item not owned yet, for a price that grows with the items owned. What depends on the
/// concrete catalogue and wallet, a derived page supplies through the hooks.
template <class T>
class SingleItemShopUI : public eng::Component {
public:
    using Entry = typename ScriptableDatabase<T>::DatabaseEntry;
    using SelectionCallback = std::function<void(const std::string&)>;

    void Describe(eng::Fields& fields) override {
        fields.Add("itemsPanel", _itemsPanel);
        fields.Add("startPrice", _startPrice);
        fields.Add("priceCountMultiplier", _priceCountMultiplier);
        fields.Add("itemButtonPrefab", _itemButtonPrefab);
        fields.Add("buyRandomButton", _buyRandomButton);
        fields.Add("priceText", _priceText);
    }

    void Start() override {
        _buyRandomButton->OnClick().Subscribe([this] { BuyRandom(); }).AddTo(*this);
        for (const Entry& entry : GetShopItems()) {
            _itemsButtons[entry.Name()] = CreateButton(entry);
        }
        UpdateBuyButton();
        UpdateCharacterButtons();
        _selectionChanged = [this](const std::string& name) { SelectedItemChanged(name); };
        SubscribeToSelectionUpdate(_selectionChanged);
    }
    void OnDestroy() override {
        if (_selectionChanged) {
            UnsubscribeFromelectionUpdate(_selectionChanged);
        }
    }

    void SelectedItemChanged(const std::string& /*name*/) { UpdateCharacterButtons(); }

    void CharacterButtonClick(const std::string& name) {
        if (IsUnlocked(name)) {
            SelectItem(name);
        } else {
            OnLockedItemClicked();
        }
    }

    /// Highlights the selected item's button (by exact name) and fades the icons of the items not owned.
    void UpdateCharacterButtons() {
        std::string selected = GetSelectedItem();
        for (auto& [name, button] : _itemsButtons) {
            button->SetHighlight(name == selected);
            button->SetFade(!IsUnlocked(name));
        }
    }

    /// `startPrice` with one item owned, and `priceCountMultiplier` more for each further one; never below 0, so
    /// that buying with nothing owned cannot pay the player.
    [[nodiscard]] float GetNextPrice() {
        float price = std::floor(_startPrice + _priceCountMultiplier * (static_cast<float>(OwnedCount()) - 1));
        return std::max(price, 0.f);
    }

    /// Unlocks and selects one of the items not owned, at random, when the money reaches the price.
    void BuyRandom() {
        std::vector<size_t> locked;
        const auto& items = GetShopItems();
        for (size_t i = 0; i < items.size(); ++i) {
            if (!IsUnlocked(items[i].Name())) {
                locked.push_back(i);
            }
        }
        if (locked.empty()) {
            return;
        }
        float price = GetNextPrice();
        if (price > GetCurrentMoney()) {
            OnNotEnoughMoney();
            return;
        }
        int pick = GetEngine().GetRandom().Range(0, static_cast<int>(locked.size()));
        std::string name = items[locked[static_cast<size_t>(pick)]].Name();
        UnlockItem(name);
        SelectItem(name);
        SetCurrentMoney(GetCurrentMoney() - price);
        UpdateBuyButton();
        OnItemBought();
    }

    void UpdateBuyButton() {
        if (OwnedCount() < GetShopItems().size()) {
            _priceText->SetText("Buy random(" + fmt::format("{:.0f}", GetNextPrice()) + ")");
            return;
        }
        _priceText->SetText("All unlocked");
        _buyRandomButton->SetInteractable(false);
        if (auto image = _buyRandomButton->GetComponent<eng::UiImage>()) {
            image->SetColor({0.5f, 0.5f, 0.5f, 1});
        }
    }

    [[nodiscard]] const std::map<std::string, eng::Ref<CustomizableButton>>& ItemsButtons() const {
        return _itemsButtons;
    }

protected:
    [[nodiscard]] virtual const std::vector<Entry>& GetShopItems() = 0;
    /// Both calls are given the same callback object, so a page may tell it by its address.
    virtual void SubscribeToSelectionUpdate(const SelectionCallback& callback) = 0;
    virtual void UnsubscribeFromelectionUpdate(const SelectionCallback& callback) = 0;
    [[nodiscard]] virtual bool IsUnlocked(const std::string& name) = 0;
    virtual void SelectItem(const std::string& name) = 0;
    [[nodiscard]] virtual std::string GetSelectedItem() = 0;
    virtual void UnlockItem(const std::string& name) = 0;
    virtual void OnItemBought() = 0;
    virtual void OnLockedItemClicked() = 0;
    virtual void OnNotEnoughMoney() = 0;
    [[nodiscard]] virtual float GetCurrentMoney() = 0;
    virtual void SetCurrentMoney(float value) = 0;

    /// A copy of the item template under the items panel: the entry's name as its caption, untranslated, and its
    /// icon when that is loaded.
    eng::Ref<CustomizableButton> CreateButton(const Entry& entry) {
        auto object = GetEngine().template GetModule<eng::SceneLoader>().Instantiate(
            _itemButtonPrefab.key, *Object().GetScene(), &_itemsPanel->Object());
        object->SetName(entry.Name());
        auto button = object->template GetComponent<CustomizableButton>();
        button->SetText(entry.Name());
        button->SetIcon(entry.Icon().loaded);
        std::string name = entry.Name();
        button->AddClickEvent([this, name] { CharacterButtonClick(name); });
        return button;
    }

private:
    [[nodiscard]] size_t OwnedCount() {
        size_t owned = 0;
        for (const Entry& entry : GetShopItems()) {
            owned += IsUnlocked(entry.Name()) ? 1 : 0;
        }
        return owned;
    }

    eng::Ref<eng::RectTransform> _itemsPanel;
    float _startPrice = 200;
    float _priceCountMultiplier = 400;
    eng::ContentRef _itemButtonPrefab;
    eng::Ref<eng::Button> _buyRandomButton;
    eng::Ref<eng::Text> _priceText;
    std::map<std::string, eng::Ref<CustomizableButton>> _itemsButtons;
    SelectionCallback _selectionChanged;
};

}  // namespace lv
