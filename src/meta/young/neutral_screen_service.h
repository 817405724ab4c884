#pragma once

#include <memory>

#include "core/config/configurations.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/reactive/observable.h"

namespace eng {
class Injector;
class Scene;
}  // namespace eng

namespace lv {

/// The age screen: a list of ages with an apply button, loaded on its own over everything else.
class INeutralScreenService {
public:
    virtual ~INeutralScreenService() = default;
    /// Loads the age screen; completes once it is loaded, not when the age is chosen.
    virtual eng::Task<> ShowAsync() = 0;
    /// The age chosen, once per shown screen; the screen is unloaded after it.
    [[nodiscard]] virtual const eng::IObservable<int>& OnAgeApplied() const = 0;
};

/// Shows the configured age screen scene, whose one root object carries a `NeutralScreenManager`, passes on the
/// first age applied there and unloads the scene after it. A scene without exactly one such root fails the show
/// with the reason and is unloaded again.
class NeutralScreenService final : public INeutralScreenService {
public:
    void Inject(eng::Injector& injector);
    eng::Task<> ShowAsync() override;
    [[nodiscard]] const eng::IObservable<int>& OnAgeApplied() const override { return _onAgeApplied; }
    /// The shown age screen, until an age is applied.
    [[nodiscard]] bool IsShown() const { return _scene != nullptr; }

private:
    void ApplyAge(int age);

    eng::Inject<NeutralScreenConfiguration> _neutralScreenConfiguration;
    eng::Subject<int> _onAgeApplied;
    eng::Subscription _answer;
    std::shared_ptr<eng::Scene> _scene;  // the load handle of the shown screen
};

}  // namespace lv
