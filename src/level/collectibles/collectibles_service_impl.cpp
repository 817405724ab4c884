/*
 * Keeps the collected amounts and their senders in memory and writes the whole set to the save
 * after each counted collection. InitializeAsync has to run before the queries can reflect the
 * save.
 */
#include "level/collectibles/collectibles_service_impl.h"

#include <algorithm>

#include "core/saves/load_or_fresh.h"

namespace lv {

// Replaces everything in memory, with no merging; ReloadSave relies on this.
eng::Task<> CollectiblesService::InitializeAsync() {
    _data = LoadOrFresh<CollectiblesData>(*_saveService, kSaveFile);
    return eng::CompletedTask();
}

int CollectiblesService::GetCollectibleCount(const std::string& key) const {
    auto found = _data.Collectibles.find(key);
    return found == _data.Collectibles.end() ? 0 : found->second._amount;
}

int CollectiblesService::GetAllCountCollectibles() const {
    int total = 0;
    for (const auto& [id, data] : _data.Collectibles) {
        total += data._amount;
    }
    return total;
}

// An unknown id simply has no senders. Both strings must match exactly.
bool CollectiblesService::CheckSenderMatch(const std::string& key, const std::string& sender) const {
    auto found = _data.Collectibles.find(key);
    if (found == _data.Collectibles.end()) {
        return false;
    }
    const auto& senders = found->second._senders;
    return std::find(senders.begin(), senders.end(), sender) != senders.end();
}

void CollectiblesService::AddCollectible(const ICollectibleItemInfo& itemInfo, const std::string& sender, int amount,
                                         bool senderMatchesPossible) {
    auto found = _data.Collectibles.find(itemInfo.Id());
    if (found != _data.Collectibles.end()) {
        // The sender test matters only for a known id. With "A" stored and the flag false, a
        // second "A" changes nothing, calls no one and saves nothing.
        if (!senderMatchesPossible && CheckSenderMatch(itemInfo.Id(), sender)) {
            return;
        }
        found->second.PlusAmount(amount);
        found->second._senders.push_back(sender);
    } else {
        found = _data.Collectibles.emplace(itemInfo.Id(), CollectibleInfoData(sender, amount)).first;
    }
    // Listeners run before the save is written and already see the new total: 2 plus 1 arrives as
    // data 3 and amount 1.
    OnCollectItem.Invoke(sender, itemInfo, found->second, amount);
    _saveService->Save(_data, kSaveFile);
}

}  // namespace lv
