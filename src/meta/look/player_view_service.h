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
    /// Loads the selected items' pictures.
    virtual eng::Task<> InitializeAsync() = 0;
    /// The selected hat's catalogue name: the current one to each new subscriber, then every change.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<std::string>& SelectedHat() const = 0;
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<std::string>& SelectedSkin() const = 0;
    /// The records of the selected names, looked up at each read; null when there is none.
    [[nodiscard]] virtual std::shared_ptr<const Hat> SelectedHatObject() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const Skin> SelectedSkinObject() const = 0;
};

}  // namespace lv
