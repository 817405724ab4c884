#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/config/configurations.h"
#include "core/scopes/scene_installer.h"
#include "engine/async/task.h"
#include "engine/content/scene_loader.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/graphic.h"
#include "level/player/player_views.h"
#include "meta/look/player_view_service.h"

namespace lv {

/// The cat's reaction outside the levels.
enum class CinematicType : int32_t { Normal = 0, Happy = 1, Sad = 2, SadYoung = 3, None = 4 };

/// The reaction cat's scene: one reaction object at a time, the cat in the selected hat and skin.
class ICinematicSceneView {
public:
    virtual ~ICinematicSceneView() = default;
    virtual void SetAnimationType(CinematicType cinematicType) = 0;
    virtual void SwapHat(const Hat* hat) = 0;
    virtual void SwapSkin(const Skin& skin) = 0;
};

class ICinematicSceneLoader {
public:
    virtual ~ICinematicSceneLoader() = default;
    /// Loads the scene on the first call and keeps it for the run.
    virtual eng::Task<eng::Ref<ICinematicSceneView>> Get() = 0;
};

/// What the application states call: which reaction the cat plays.
class ICinematicSceneService {
public:
    virtual ~ICinematicSceneService() = default;
    /// Loads the scene, puts on the selected look and follows it from then on; once.
    virtual eng::Task<> EnableAsync() = 0;
    /// Applied at once when the scene is there, else when it arrives.
    virtual void SetCinematicType(CinematicType cinematicType) = 0;
};

/// The scene's root component. Its reaction objects are authored inactive; it only switches off the one it
/// switched on. The scene lies far from every level; its camera draws the cat into a picture of its own, which the
/// screens that show the cat put where they want it (`CinematicSceneImage`).
class CinematicSceneView final : public eng::Component, public ICinematicSceneView {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void SetAnimationType(CinematicType cinematicType) override;
    void SwapHat(const Hat* hat) override { _hatsPlayerView.SwapHat(hat); }
    void SwapSkin(const Skin& skin) override { _skinsPlayerView.SwapSkin(skin); }
    [[nodiscard]] const eng::Ref<eng::GameObject>& CurrentAnimation() const { return _currentAnimation; }
    /// What the camera draws; none without a display.
    [[nodiscard]] const std::shared_ptr<eng::RenderTexture>& Picture() const { return _picture; }

private:
    eng::Ref<eng::GameObject> _neutral, _happy, _sad, _sadYoung;
    eng::Ref<eng::Camera> _camera;
    int _pictureSize = 512;
    std::shared_ptr<eng::RenderTexture> _picture;
    HatsPlayerView _hatsPlayerView;
    SkinsPlayerView _skinsPlayerView;
    eng::Ref<eng::GameObject> _currentAnimation;
};

class CinematicSceneLoader final : public ICinematicSceneLoader {
public:
    void Inject(eng::Injector& injector) { injector.Get(_cinematicSceneConfiguration); }
    /// Fails with the scene-root lookup's message when the scene has no single root view.
    eng::Task<eng::Ref<ICinematicSceneView>> Get() override;

private:
    eng::Inject<CinematicSceneConfiguration> _cinematicSceneConfiguration;
    std::shared_ptr<eng::Scene> _loadingOperation;  // kept for the run
    eng::Ref<ICinematicSceneView> _cinematicSceneView;
};

class CinematicSceneService final : public ICinematicSceneService {
public:
    void Inject(eng::Injector& injector) {
        injector.Get(_cinematicSceneLoader);
        injector.Get(_playerViewService);
    }
    eng::Task<> EnableAsync() override;
    void SetCinematicType(CinematicType cinematicType) override;

private:
    void PutOnHat();
    void PutOnSkin();

    eng::Inject<ICinematicSceneLoader> _cinematicSceneLoader;
    eng::Inject<IPlayerViewService> _playerViewService;
    CinematicType _cinematicType = CinematicType::None;
    eng::Ref<ICinematicSceneView> _cinematicSceneView;
    eng::Subscription _hatSubscription;
    eng::Subscription _skinsSubscription;
};

}  // namespace lv

template <>
struct eng::EnumNames<lv::CinematicType> {
    static constexpr std::array values{
        std::pair{lv::CinematicType::Normal, "Normal"}, std::pair{lv::CinematicType::Happy, "Happy"},
        std::pair{lv::CinematicType::Sad, "Sad"}, std::pair{lv::CinematicType::SadYoung, "SadYoung"},
        std::pair{lv::CinematicType::None, "None"}};
};

namespace lv {

/// Shows the reaction cat's picture in its element's raw image, and nothing while the reaction scene is not there
/// (a screen opened on its own).
class CinematicSceneImage final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void LateUpdate() override;

private:
    eng::Ref<eng::RawImage> _image;
    eng::Ref<CinematicSceneView> _view;
};

/// The reaction cat's scene scope: it registers and injects nothing of its own. Opened on its own it only switches
/// on the scene's stand-alone objects (a camera to look at the cat).
class CinematicSceneInstaller final : public SceneInstaller {};

}  // namespace lv
