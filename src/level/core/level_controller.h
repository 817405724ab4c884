#pragma once

#include <string>

#include "engine/reactive/observable.h"

namespace lv {

/// The level of the main game that is loaded now. A new level is published roadmap first, number second, and
/// only once its context is initialised; loading the same level again notifies nobody.
class ILevelController {
public:
    virtual ~ILevelController() = default;
    /// "Normal" before the first load.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const = 0;
    /// 1-based; 0 before the first load.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const = 0;
};

}  // namespace lv
