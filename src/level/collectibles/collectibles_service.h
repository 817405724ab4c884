#pragma once

#include <memory>
#include <string>

#include <array>
#include <utility>

#include "engine/async/task.h"
#include "engine/content/asset.h"
#include "engine/reactive/callback_list.h"

namespace lv {

enum class CollectiblesType { None = 0, Poster = 1, HatWithoutPoster = 2 };

/// An authored collectible: posters and hats found in levels.
class ICollectibleItemInfo {
public:
    virtual ~ICollectibleItemInfo() = default;
    /// Compared exactly.
    [[nodiscard]] virtual const std::string& Id() const = 0;
    [[nodiscard]] virtual lv::CollectiblesType CollectiblesType() const = 0;
    /// At least 1.
    [[nodiscard]] virtual int MaxAmount() const = 0;
    /// The content key of its picture.
    [[nodiscard]] virtual const eng::ContentRef& Sprite() const = 0;
};

/// What has been collected of one item so far.
class ICollectibleInfoData {
public:
    virtual ~ICollectibleInfoData() = default;
    [[nodiscard]] virtual int Amount() const = 0;
};

/// Posters and hats collected, per collectible id an amount and the senders it came from.
class ICollectiblesService {
public:
    virtual ~ICollectiblesService() = default;
    virtual eng::Task<> InitializeAsync() = 0;
    [[nodiscard]] virtual int GetCollectibleCount(const std::string& id) const = 0;
    [[nodiscard]] virtual int GetAllCountCollectibles() const = 0;
    [[nodiscard]] virtual bool CheckSenderMatch(const std::string& key, const std::string& sender) const = 0;
    virtual void AddCollectible(const ICollectibleItemInfo& item, const std::string& sender, int amount,
                                bool senderMatchesPossible) = 0;
    /// Called after each counted collection with the sender, the item, its updated data and the amount just added.
    eng::CallbackList<const std::string&, const ICollectibleItemInfo&, const ICollectibleInfoData&, int> OnCollectItem;
};

}  // namespace lv

template <>
struct eng::EnumNames<lv::CollectiblesType> {
    static constexpr std::array values{std::pair{lv::CollectiblesType::None, "None"},
                                       std::pair{lv::CollectiblesType::Poster, "Poster"},
                                       std::pair{lv::CollectiblesType::HatWithoutPoster, "HatWithoutPoster"}};
};
