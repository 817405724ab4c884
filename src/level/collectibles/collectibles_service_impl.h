/*
 * Defines the authored description of a collectible, the saved progress per id and the service
 * that joins them. The service holds one CollectiblesData, whose map leads from an item's id to
 * its amount and senders, and that object is loaded and saved as a whole. Items are read for their
 * id only when progress is stored, so their picture and kind stay out of the save.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "engine/content/asset.h"
#include "engine/di/container.h"
#include "level/collectibles/collectibles_service.h"

namespace lv {

/// An authored collectible: its kind, id, picture and how many make it whole (at least 1).
class CollectibleItemInfo final : public ICollectibleItemInfo {
public:
    void Describe(eng::Fields& fields) {
        fields.Add("collectiblesType", _collectiblesType);
        fields.Add("id", _id);
        fields.Add("sprite", _sprite);
        fields.Add("maxAmount", _maxAmount);
        // Keeps the lower limit that MaxAmount promises: 0 and -3 both become 1, while 5 stays 5.
        _maxAmount = std::max(_maxAmount, 1);
    }
    [[nodiscard]] const std::string& Id() const override { return _id; }
    [[nodiscard]] lv::CollectiblesType CollectiblesType() const override { return _collectiblesType; }
    [[nodiscard]] int MaxAmount() const override { return _maxAmount; }
    [[nodiscard]] const eng::ContentRef& Sprite() const override { return _sprite; }

private:
    lv::CollectiblesType _collectiblesType = lv::CollectiblesType::None;
    // Also the key of the item's progress in the save, so two items with the same id share one
    // amount and one sender list.
    std::string _id;
    eng::ContentRef _sprite;
    int _maxAmount = 1;
};

/// One id's progress: the amount and one sender per collection.
struct CollectibleInfoData final : ICollectibleInfoData {
    static constexpr std::string_view kSaveName = "CollectibleInfoData";
    CollectibleInfoData() = default;
    CollectibleInfoData(std::string sender, int amount) : _amount(amount), _senders{std::move(sender)} {}
    void Describe(auto& members) {
        members.Add("_amount", _amount);
        members.Add("_senders", _senders);
    }
    // Written out because the base class has no operator==, which would make a defaulted one
    // deleted. Senders are compared in order, so the same names in another order are unequal.
    bool operator==(const CollectibleInfoData& other) const {
        return _amount == other._amount && _senders == other._senders;
    }
    [[nodiscard]] int Amount() const override { return _amount; }
    [[nodiscard]] const std::vector<std::string>& Senders() const { return _senders; }
    // Changes the amount alone; AddCollectible appends the sender itself.
    void PlusAmount(int amount) { _amount += amount; }

    // Not the same as the number of senders: one collection with amount 3 adds 3 here and a single
    // sender below.
    int _amount = 0;
    std::vector<std::string> _senders;
};

// The unit of loading and saving. Its defaulted comparison relies on the operator== of
// CollectibleInfoData.
struct CollectiblesData {
    static constexpr std::string_view kSaveName = "CollectiblesData";
    void Describe(auto& members) { members.Add("Collectibles", Collectibles); }
    bool operator==(const CollectiblesData&) const = default;
    std::map<std::string, CollectibleInfoData> Collectibles;
};

/// Posters and hat pieces collected, per id, in the save file "Сollectibles" (its first letter is the Cyrillic Es).
class CollectiblesService final : public ICollectiblesService, public ISaveReloadHandler {
public:
    // The second escape ends at A1 because "o" is not a hex digit. Loading and saving both use
    // this name, so changing a byte would make the service look for a different file.
    static constexpr const char* kSaveFile = "\xD0\xA1ollectibles";

    void Inject(eng::Injector& injector) { injector.Get(_saveService); }

    eng::Task<> InitializeAsync() override;
    // Progress held in memory is dropped in favour of what the save holds.
    eng::Task<> ReloadSave() override { return InitializeAsync(); }
    [[nodiscard]] int GetCollectibleCount(const std::string& key) const override;
    [[nodiscard]] int GetAllCountCollectibles() const override;
    [[nodiscard]] bool CheckSenderMatch(const std::string& key, const std::string& sender) const override;
    void AddCollectible(const ICollectibleItemInfo& itemInfo, const std::string& sender, int amount,
                        bool senderMatchesPossible) override;

private:
    // Must be injected before InitializeAsync, which uses it at once.
    eng::Inject<ISaveService> _saveService;
    CollectiblesData _data;
};

}  // namespace lv
