/*
 * Loads the reaction cat's scene on demand, keeps it dressed in the selected hat and skin, and
 * shows its rendered picture on screens. The service gets the view from the loader once, then
 * passes reaction and look changes on to it. The view renders through its own camera into a
 * texture it creates in Awake. CinematicSceneImage takes no part in that chain: it searches the
 * world's scenes for the view by itself.
 */
#include "ui/reaction/cinematic_scene.h"

#include "core/scenes/scene_helper.h"
#include "engine/device/display.h"
#include "engine/runtime/engine.h"

namespace lv {

void CinematicSceneView::Describe(eng::Fields& fields) {
    fields.Add("neutral", _neutral);
    fields.Add("happy", _happy);
    fields.Add("sad", _sad);
    fields.Add("sadYoung", _sadYoung);
    fields.Add("hatsPlayerView", _hatsPlayerView);
    fields.Add("skinsPlayerView", _skinsPlayerView);
    fields.Add("camera", _camera);
    fields.Add("pictureSize", _pictureSize);
}

void CinematicSceneView::Awake() {
    auto* display = GetEngine().FindModule<eng::Display>();
    // Without a camera or a display there is no picture, and CinematicSceneImage then stays
    // switched off.
    if (!_camera || display == nullptr) {
        return;
    }
    _picture = eng::RenderTexture::Create(*display, _pictureSize, _pictureSize);
    _camera->SetTargetTexture(_picture);
}

void CinematicSceneImage::Describe(eng::Fields& /*fields*/) {
}

void CinematicSceneImage::Awake() {
    _image = Object().GetComponent<eng::RawImage>();
    if (_image) {
        // Stays off until LateUpdate has a texture to put in it.
        _image->SetEnabled(false);
    }
}

void CinematicSceneImage::LateUpdate() {
    // The search runs each frame until a view with a picture turns up, then stops for good while
    // _view is held. Only root objects are looked at, so the view must sit on a root.
    if (!_image || _view) {
        return;
    }
    for (auto& scene : GetEngine().GetWorld().Scenes()) {
        for (auto& root : scene->Roots()) {
            if (auto view = root->GetComponent<CinematicSceneView>(); view && view->Picture()) {
                _view = view;
                _image->SetTexture(view->Picture());
                _image->SetEnabled(true);
                return;
            }
        }
    }
}

void CinematicSceneView::SetAnimationType(CinematicType cinematicType) {
    if (_currentAnimation) {
        _currentAnimation->SetActive(false);
    }
    switch (cinematicType) {
        case CinematicType::Normal:
            _currentAnimation = _neutral;
            break;
        case CinematicType::Happy:
            _currentAnimation = _happy;
            break;
        case CinematicType::Sad:
            _currentAnimation = _sad;
            break;
        case CinematicType::SadYoung:
            _currentAnimation = _sadYoung;
            break;
        // None, like a value outside the enum, leaves no reaction object on.
        default:
            _currentAnimation = nullptr;
            break;
    }
    if (_currentAnimation) {
        _currentAnimation->SetActive(true);
    }
}

eng::Task<eng::Ref<ICinematicSceneView>> CinematicSceneLoader::Get() {
    if (_cinematicSceneView) {
        co_return _cinematicSceneView;
    }
    auto& loader = eng::Engine::Current().GetModule<eng::SceneLoader>();
    _loadingOperation = co_await loader.LoadAsync(_cinematicSceneConfiguration->CinematicScene().key);
    _cinematicSceneView = SceneHelper::GetRoot<ICinematicSceneView>(*_loadingOperation);
    co_return _cinematicSceneView;
}

eng::Task<> CinematicSceneService::EnableAsync() {
    if (_cinematicSceneView) {
        co_return;
    }
    _cinematicSceneView = co_await _cinematicSceneLoader->Get();
    // Applies the type that SetCinematicType stored while there was no view yet; if it was not
    // called, that is None.
    _cinematicSceneView->SetAnimationType(_cinematicType);
    PutOnHat();
    PutOnSkin();
    _hatSubscription = _playerViewService->SelectedHat().Subscribe([this](const std::string&) { PutOnHat(); });
    _skinsSubscription = _playerViewService->SelectedSkin().Subscribe([this](const std::string&) { PutOnSkin(); });
}

void CinematicSceneService::SetCinematicType(CinematicType cinematicType) {
    _cinematicType = cinematicType;
    if (_cinematicSceneView) {
        _cinematicSceneView->SetAnimationType(cinematicType);
    }
}

void CinematicSceneService::PutOnHat() {
    if (!_cinematicSceneView) {
        return;
    }
    // A missing hat is passed on as null, whereas a missing skin makes no call, since SwapSkin
    // takes a reference.
    auto hat = _playerViewService->SelectedHatObject();
    _cinematicSceneView->SwapHat(hat.get());
}

void CinematicSceneService::PutOnSkin() {
    if (!_cinematicSceneView) {
        return;
    }
    if (auto skin = _playerViewService->SelectedSkinObject()) {
        _cinematicSceneView->SwapSkin(*skin);
    }
}

}  // namespace lv
