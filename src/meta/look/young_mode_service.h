#pragma once

#include "engine/reactive/observable.h"

namespace lv {

/// Young mode: on when the entered age is below 13.
class IYoungModeService {
public:
    virtual ~IYoungModeService() = default;
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<bool>& YoungModeEnabled() const = 0;
};

}  // namespace lv
