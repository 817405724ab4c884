#pragma once

#include "meta/look/young_mode_service.h"

namespace lv {

/// Young mode of a scene opened on its own: the flag it was given, never changed.
class TestYoungModeService final : public IYoungModeService {
public:
    explicit TestYoungModeService(bool youngMode) : _youngMode(youngMode) {}
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<bool>& YoungModeEnabled() const override { return _youngMode; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& AgeAskedThisSession() const override { return _ageAsked; }
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }

private:
    eng::ReactiveProperty<bool> _youngMode;
    eng::ReactiveProperty<int> _ageAsked{0};
};

}  // namespace lv
