#pragma once

#include <string_view>

#include "engine/di/container.h"
#include "meta/look/young_mode_service.h"
#include "meta/young/neutral_screen_service.h"
#include "ui/loading/loading_screen_service.h"

namespace lv {

/// The age gate over the preference "userAge": a stored age decides young mode at once; without one the age
/// screen is shown (under the loading overlay while it loads) and start-up waits for the player's answer, which is
/// stored and never asked again.
class YoungModeService final : public IYoungModeService {
public:
    static constexpr std::string_view kAgeKey = "userAge";
    static constexpr int kAdultAge = 13;

    void Inject(eng::Injector& injector) {
        injector.Get(_neutralScreenService);
        injector.Get(_loadingScreenService);
    }

    [[nodiscard]] const eng::IReadOnlyReactiveProperty<bool>& YoungModeEnabled() const override {
        return _youngModeEnabled;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& AgeAskedThisSession() const override {
        return _ageAskedThisSession;
    }
    eng::Task<> InitializeAsync() override;

    [[nodiscard]] static bool IsYoungMode(int age) { return age < kAdultAge; }

private:
    eng::Inject<INeutralScreenService> _neutralScreenService;
    eng::Inject<ILoadingScreenService> _loadingScreenService;
    eng::ReactiveProperty<bool> _youngModeEnabled{false};
    eng::ReactiveProperty<int> _ageAskedThisSession{0};
};

}  // namespace lv
