#pragma once

#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/reactive/observable.h"
#include "meta/look/look_items.h"

namespace lv {

/// The cat's selected look. A selection first loads the new item's pictures and only then changes the name, so
/// whoever follows a name finds the record's pictures loaded.
class IPlayerViewService {
public:
    virtual ~IPlayerViewService() = default;
    /// Selects the saved items, loading their pictures.
    virtual eng::Task<> InitializeAsync() = 0;
    /// The selected hat's catalogue name: the current one to each new subscriber, then every change.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<std::string>& SelectedHat() const = 0;
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<std::string>& SelectedSkin() const = 0;
    /// The records of the selected names, looked up at each read; null when there is none.
    [[nodiscard]] virtual std::shared_ptr<const Hat> SelectedHatObject() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const Skin> SelectedSkinObject() const = 0;
    /// Makes the named item the selection once its pictures are loaded; an owned one is also saved. Does nothing
    /// for the selected name, a name outside the catalogue, or while another selection is loading.
    virtual eng::Task<> SelectHat(std::string hat) = 0;
    virtual eng::Task<> SelectSkin(std::string skin) = 0;
    /// Back to the last owned skin and hat, after trying items on.
    virtual eng::Task<> SetLastAvailable() = 0;
};

}  // namespace lv
