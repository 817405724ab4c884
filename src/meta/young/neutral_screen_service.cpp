/*
 * Runs one showing of the age screen: `ShowAsync` keeps the scene and the subscription only once
 * the manager is found, and `ApplyAge` releases both after the first answer.
 */
#include "meta/young/neutral_screen_service.h"

#include "core/scenes/scene_helper.h"
#include "engine/content/scene_loader.h"
#include "engine/di/container.h"
#include "engine/runtime/engine.h"
#include "meta/young/neutral_screen_manager.h"

namespace lv {

void NeutralScreenService::Inject(eng::Injector& injector) {
    injector.Get(_neutralScreenConfiguration);
}

eng::Task<> NeutralScreenService::ShowAsync() {
    auto& loader = eng::Engine::Current().GetModule<eng::SceneLoader>();
    auto scene = co_await loader.LoadAsync(_neutralScreenConfiguration->NeutralScreenScene().key);
    eng::Ref<NeutralScreenManager> manager;
    try {
        manager = SceneHelper::GetRoot<NeutralScreenManager>(*scene);
    } catch (...) {
        // A handler can't contain `co_await`, so the unload is started without waiting for it.
        loader.UnloadAsync(scene).Forget();
        throw;
    }
    _scene = std::move(scene);
    _answer = manager->OnUserAgeApplied().Subscribe([this](const int& age) { ApplyAge(age); });
}

void NeutralScreenService::ApplyAge(int age) {
    // Ended before the age is passed on, so a second press during the unload gives no second
    // answer.
    _answer.Dispose();
    _onAgeApplied.OnNext(age);
    if (auto scene = std::exchange(_scene, nullptr)) {
        eng::Engine::Current().GetModule<eng::SceneLoader>().UnloadAsync(std::move(scene)).Forget();
    }
}

}  // namespace lv
