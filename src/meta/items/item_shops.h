#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/saves/save_reload_handler.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/reactive/callback_list.h"
#include "meta/items/scriptable_database.h"
#include "meta/wallet/money_service.h"

namespace lv {

/// Buying and owning the items of one catalogue. Only variant 0 of an entry is sold, owned or worn.
class IShop {
public:
    virtual ~IShop() = default;
    /// Called with the item's name after it was bought or taken free, inside that call, in the order added.
    [[nodiscard]] virtual eng::CallbackList<const std::string&>& OnProductBought() = 0;
    /// Spends the price and unlocks the item; false, changing nothing, when the money is short or the name is not
    /// in the catalogue. An owned item is charged again.
    virtual bool TryBuyItemName(const std::string& name) = 0;
    /// Unlocks the item for nothing, raising `OnProductBought` unless `silence`; false for a name not in the
    /// catalogue.
    virtual bool TryTakeFreeItem(const std::string& name, bool silence) = 0;
    [[nodiscard]] virtual bool IsUnlocked(const std::string& name) = 0;
};

class IHatsShop : public IShop {
public:
    [[nodiscard]] virtual IShop& Action() = 0;
    /// Reads the unlock list afresh and gives the player the first hat if it is not owned; completes at once.
    virtual eng::Task<> InitializeAsync() = 0;
    [[nodiscard]] virtual int GetProductCount() = 0;
    /// The entry names, in catalogue order.
    [[nodiscard]] virtual std::vector<std::string> GetAllItemsName() = 0;
    /// Whether an entry has this name, ignoring case (the only comparison that does).
    [[nodiscard]] virtual bool HasItem(const std::string& name) = 0;
    [[nodiscard]] virtual std::shared_ptr<Hat> GetItemByName(const std::string& name) = 0;
    /// Variant 0 of every entry, in catalogue order; null for an entry without variants.
    [[nodiscard]] virtual std::vector<std::shared_ptr<Hat>> GetAllItems() = 0;
    [[nodiscard]] virtual const std::vector<HatDatabase::DatabaseEntry>& GetEntry() = 0;
};

class ISkinsShop : public IShop {
public:
    [[nodiscard]] virtual IShop& Action() = 0;
    virtual eng::Task<> InitializeAsync() = 0;
    [[nodiscard]] virtual int GetProductCount() = 0;
    [[nodiscard]] virtual std::vector<std::string> GetAllItemsName() = 0;
    [[nodiscard]] virtual bool HasItem(const std::string& name) = 0;
    [[nodiscard]] virtual std::shared_ptr<Skin> GetItemByName(const std::string& name) = 0;
    [[nodiscard]] virtual const std::vector<SkinDatabase::DatabaseEntry>& GetEntry() = 0;
};

/// What the two shops share: `Interface` is the shop's interface, `Database` its catalogue, `Item` the record.
template <class Interface, class Database, class Item>
class ItemShop : public Interface, public ISaveReloadHandler {
public:
    void Inject(eng::Injector& injector) {
        injector.Get(_moneyService);
        injector.Get(_database);
    }

    [[nodiscard]] IShop& Action() override { return *this; }
    [[nodiscard]] eng::CallbackList<const std::string&>& OnProductBought() override { return _onProductBought; }

    eng::Task<> InitializeAsync() override {
        _database->Reinitialize();
        const auto& items = _database->Items();
        if (items.empty()) {
            throw eng::Error("Item info empty!");
        }
        if (!IsUnlocked(items.front().Name())) {
            TryTakeFreeItem(items.front().Name(), false);
        }
        co_return;
    }
    [[nodiscard]] int GetProductCount() override { return static_cast<int>(_database->Items().size()); }
    [[nodiscard]] std::vector<std::string> GetAllItemsName() override {
        std::vector<std::string> names;
        for (const auto& entry : _database->Items()) {
            names.push_back(entry.Name());
        }
        return names;
    }
    [[nodiscard]] bool HasItem(const std::string& name) override {
        for (const auto& entry : _database->Items()) {
            if (SameIgnoringCase(entry.Name(), name)) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] std::shared_ptr<Item> GetItemByName(const std::string& name) override {
        return _database->GetItem(name, 0);
    }
    [[nodiscard]] const std::vector<typename Database::DatabaseEntry>& GetEntry() override {
        return _database->Items();
    }
    /// The price of the item's variant 0; 0 for a name not in the catalogue.
    [[nodiscard]] int GetProductPrice(const std::string& name) {
        auto item = GetItemByName(name);
        return item ? item->Price() : 0;
    }
    [[nodiscard]] bool IsUnlocked(const std::string& name) override { return _database->IsUnlocked(name, 0); }

    bool TryBuyItemName(const std::string& name) override {
        auto item = GetItemByName(name);
        if (item == nullptr) {
            return false;
        }
        int price = item->Price();
        auto& money = _moneyService->CurrentMoney();
        if (money.Value() < price) {
            return false;
        }
        if (!_database->Unlock(name, 0, true)) {
            return false;
        }
        money.SetValue(ClampedSum(money.Value(), -int64_t{price}));
        _onProductBought.Invoke(name);
        return true;
    }
    bool TryTakeFreeItem(const std::string& name, bool silence) override {
        if (!_database->Unlock(name, 0, true)) {
            return false;
        }
        if (!silence) {
            _onProductBought.Invoke(name);
        }
        return true;
    }
    /// Reads the unlock list again; completes at once.
    eng::Task<> ReloadSave() override {
        _database->Load();
        return eng::CompletedTask();
    }

protected:
    [[nodiscard]] Database& Catalogue() { return *_database; }

private:
    static bool SameIgnoringCase(const std::string& a, const std::string& b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [&lower](char x, char y) { return lower(x) == lower(y); });
    }

    eng::CallbackList<const std::string&> _onProductBought;
    eng::Inject<IMoneyService> _moneyService;
    eng::Inject<Database> _database;
};

/// The hat shop over the registered `HatDatabase`.
class HatsShop final : public ItemShop<IHatsShop, HatDatabase, Hat> {
public:
    [[nodiscard]] std::vector<std::shared_ptr<Hat>> GetAllItems() override {
        std::vector<std::shared_ptr<Hat>> hats;
        for (const auto& entry : Catalogue().Items()) {
            hats.push_back(entry.GetVariant(0));
        }
        return hats;
    }
};

/// The skin shop over the registered `SkinDatabase`.
class SkinsShop final : public ItemShop<ISkinsShop, SkinDatabase, Skin> {};

}  // namespace lv
