#include "meta/young/young_mode_service.h"

#include <exception>

#include "engine/preferences/preferences.h"
#include "engine/runtime/engine.h"

namespace lv {

eng::Task<> YoungModeService::InitializeAsync() {
    auto& preferences = eng::Engine::Current().GetModule<eng::Preferences>();
    if (preferences.HasKey(kAgeKey)) {
        _youngModeEnabled.SetValue(IsYoungMode(preferences.GetInt(kAgeKey)));
        co_return;
    }
    // Subscribed before the screen exists, so that an answer given while the overlay goes down is not missed.
    auto answer = eng::FirstAsync(_neutralScreenService->OnAgeApplied());
    co_await _loadingScreenService->StartLoading();
    std::exception_ptr failure;
    try {
        co_await _neutralScreenService->ShowAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    co_await _loadingScreenService->StopLoading();  // also when the screen could not be shown
    if (failure) {
        std::rethrow_exception(failure);
    }
    int age = co_await answer;
    preferences.SetInt(kAgeKey, age);
    _youngModeEnabled.SetValue(IsYoungMode(age));
    _ageAskedThisSession.SetValue(age);
}

}  // namespace lv
