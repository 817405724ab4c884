/*
 * Turns a touch or a tap on an object in a level into a saved collectible. At the scene's start
 * LevelCollectibleItems passes the services to each item through LoadState, which also looks up
 * whether this scene has already given the item. Later a trigger contact or a press found in
 * Update leads to TryCollect, which sets the picked flag, records the item and then lets the
 * subclass hide its objects and play its sound. The items share no state with each other; what
 * lasts beyond the scene is held by the collectibles service under the item's id and the scene's
 * key.
 */
#include "level/collectibles/collectible_items.h"

#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "ui/kit/localized_text.h"

namespace lv {

namespace {
// The scene key is the sender stored in the save. It has to be the same string when the item is
// recorded and when it is looked up, so a scene whose key changes no longer matches its old
// entries.
std::string SceneNameOf(const eng::Component& component) {
    auto* scene = component.Object().GetScene();
    return scene != nullptr ? scene->Key() : std::string();
}

// Deactivates the whole object that carries the renderer, not just its drawing. An unset reference
// is skipped, so these fields are optional.
void Hide(const eng::Ref<eng::SpriteRenderer>& renderer) {
    if (renderer) {
        renderer->Object().SetActive(false);
    }
}
}  // namespace

void LevelCollectibleItem::Describe(eng::Fields& fields) {
    fields.Add("collectibleItemInfo", _collectibleItemInfo);
}

void LevelCollectibleItem::LoadState(std::shared_ptr<ICollectiblesService> collectiblesService,
                                     std::shared_ptr<ILevelNotificationService> levelNotificationService,
                                     std::shared_ptr<ILevelController> levelController) {
    _collectiblesService = std::move(collectiblesService);
    _levelNotificationService = std::move(levelNotificationService);
    _levelController = std::move(levelController);
    // Without the service or the item info the flag keeps its value, which is false for a new
    // item, and the item counts as not yet picked.
    if (_collectiblesService && _collectibleItemInfo) {
        _pickuped = _collectiblesService->CheckSenderMatch(_collectibleItemInfo->Id(), SceneNameOf(*this));
    }
}

// Needs the item info to be set, which TryCollect checks before it calls this. Without the
// collectibles service nothing is recorded and the level's mark stays as it is.
void LevelCollectibleItem::Collected() {
    if (!_collectiblesService) {
        return;
    }
    // The last argument lets the service count a sender it already has, so repeats are not
    // filtered there. The picked flag tested in TryCollect is what keeps one item from being
    // counted twice.
    _collectiblesService->AddCollectible(*_collectibleItemInfo, SceneNameOf(*this), 1, true);
    if (_levelNotificationService && _levelController) {
        // The level index comes from the notification service, while the roadmap comes from the
        // level controller.
        _levelNotificationService->SetLevelNotificationState(_levelNotificationService->CurrentLevelIndex(),
                                                             LevelNotification::Complete,
                                                             _levelController->CurrentRoadmap().Value());
    }
}

void LevelCollectibleItem::TryCollect() {
    if (_pickuped || !_collectibleItemInfo) {
        return;
    }
    // Set before anything else runs, so a further contact or tap, or a call that comes back here
    // from a collection callback, ends at the test above.
    _pickuped = true;
    Collected();
    PickupAction();
    PlaySounds();
}

// Does nothing when the source, the sound set or the chosen clip is absent, so an item without
// sound needs no special case.
void LevelCollectibleItem::PlayRandomSound(const eng::Ref<eng::AudioSource>& source,
                                           const eng::Ref<RandomLocalizeSound>& sounds) {
    if (!source || !sounds) {
        return;
    }
    if (auto clip = sounds->GetRandromSoundClip()) {
        source->SetClip(clip);
        source->Play();
    }
}

// BoardWithPoster

void BoardWithPoster::Describe(eng::Fields& fields) {
    LevelCollectibleItem::Describe(fields);
    fields.Add("poster", _poster);
    fields.Add("effect", _effect);
    fields.Add("audioSource", _audioSource);
    fields.Add("randomLocalizeSound", _randomLocalizeSound);
}

void BoardWithPoster::DescribeActions(eng::Actions& actions) {
    // Running this action hides the poster and plays the sound, but records nothing and leaves the
    // picked flag alone.
    actions.Add("OnPickuped", [this] { OnPickuped(); });
}

void BoardWithPoster::Start() {
    if (!_collectibleItemInfo) {
        eng::LogError("Item info empty!");
        return;
    }
    const auto& key = _collectibleItemInfo->Sprite().key;
    if (key.empty()) {
        return;
    }
    // The picture arrives after a wait in which the item may have been destroyed, so that is
    // tested before any member is touched.
    eng::Spawn([this, key]() -> eng::Task<> {
        auto sprite = co_await GetEngine().GetModule<eng::Content>().LoadAsync<eng::Sprite>(key);
        if (IsDestroyed()) {
            co_return;
        }
        // Keeps a share in the sprite until OnDestroy gives it up.
        _posterLoadingOperation = sprite;
        if (_poster) {
            _poster->SetSprite(sprite);
        }
        // The flag is read after the wait, so a poster picked in an earlier load or while the
        // picture was loading is hidden here.
        if (_pickuped) {
            PickupAction();
        }
    }).Forget();
}

void BoardWithPoster::OnDestroy() {
    _posterLoadingOperation.reset();
}

// Only an object tagged "Player" collects the poster; other colliders pass through without effect.
void BoardWithPoster::OnTriggerEnter(eng::Collider& other) {
    if (other.Object().CompareTag("Player")) {
        TryCollect();
    }
}

void BoardWithPoster::PickupAction() {
    Hide(_poster);
    Hide(_effect);
}

void BoardWithPoster::OnPickuped() {
    PickupAction();
    PlaySounds();
}

void BoardWithPoster::PlaySounds() {
    eng::LogDebug("SOUND?");
    PlayRandomSound(_audioSource, _randomLocalizeSound);
}

// TappedCollectibleItem

void TappedCollectibleItem::Describe(eng::Fields& fields) {
    LevelCollectibleItem::Describe(fields);
    fields.Add("touchPanel", _touchPanel);
    fields.Add("camera", _camera);
}

void TappedCollectibleItem::LoadState(std::shared_ptr<ICollectiblesService> collectiblesService,
                                      std::shared_ptr<ILevelNotificationService> levelNotificationService,
                                      std::shared_ptr<ILevelController> levelController) {
    LevelCollectibleItem::LoadState(std::move(collectiblesService), std::move(levelNotificationService),
                                    std::move(levelController));
    // Looked up once here and compared with in Update. An item without a collider never reacts to
    // a tap.
    _collider = GetComponent<eng::Collider>();
}

// The tests come before the physics query, so a frame without a new press, or an item already
// picked, costs almost nothing.
void TappedCollectibleItem::Update() {
    if (_pickuped || !_touchPanel || !_camera || !_collider || !_touchPanel->GetTouchDown()) {
        return;
    }
    eng::Vec2 world = _camera->ScreenToWorld(GetEngine().GetModule<eng::Input>().PointerPosition());
    int layer = _collider->Object().Layer();
    // The mask holds just the item's own layer: layer 3 gives 1u << 3 = 8. The tiny radius makes
    // the query close to a point test.
    for (auto& hit : GetEngine().GetModule<eng::Physics>().OverlapCircleAll(world, 0.001f, 1u << layer, true)) {
        // All hits are searched for the item's own collider, so another collider on the same layer
        // at that point does not block the tap.
        if (hit.Get() == _collider.Get()) {
            TryCollect();
            return;
        }
    }
}

// BoardWithCollectibleHat

void BoardWithCollectibleHat::Describe(eng::Fields& fields) {
    TappedCollectibleItem::Describe(fields);
    fields.Add("effect", _effect);
}

void BoardWithCollectibleHat::DescribeActions(eng::Actions& actions) {
    actions.Add("OnPickuped", [this] { OnPickuped(); });
}

void BoardWithCollectibleHat::LoadState(std::shared_ptr<ICollectiblesService> collectiblesService,
                                        std::shared_ptr<ILevelNotificationService> levelNotificationService,
                                        std::shared_ptr<ILevelController> levelController) {
    TappedCollectibleItem::LoadState(std::move(collectiblesService), std::move(levelNotificationService),
                                     std::move(levelController));
    // The base call must come first, since it sets the flag read here. A hat piece picked in an
    // earlier load then disappears at once.
    if (_pickuped) {
        PickupAction();
    }
}

// Deactivates the item's own object as well as the effect, which may sit on a different object.
void BoardWithCollectibleHat::PickupAction() {
    Hide(_effect);
    Object().SetActive(false);
}

// MouseClickCollectibleItem

void MouseClickCollectibleItem::Describe(eng::Fields& fields) {
    TappedCollectibleItem::Describe(fields);
    fields.Add("poster", _poster);
    fields.Add("effect", _effect);
    fields.Add("audioSource", _audioSource);
    fields.Add("randomLocalizeSound", _randomLocalizeSound);
}

void MouseClickCollectibleItem::DescribeActions(eng::Actions& actions) {
    actions.Add("OnPickuped", [this] { OnPickuped(); });
}

void MouseClickCollectibleItem::LoadState(std::shared_ptr<ICollectiblesService> collectiblesService,
                                          std::shared_ptr<ILevelNotificationService> levelNotificationService,
                                          std::shared_ptr<ILevelController> levelController) {
    TappedCollectibleItem::LoadState(std::move(collectiblesService), std::move(levelNotificationService),
                                     std::move(levelController));
    if (!_collectibleItemInfo) {
        eng::LogError("Item info empty!");
        return;
    }
    // Hides a picked item before the picture is requested, so hiding depends neither on the key
    // nor on the load.
    if (_pickuped) {
        PickupAction();
    }
    const auto& key = _collectibleItemInfo->Sprite().key;
    auto& content = GetEngine().GetModule<eng::Content>();
    // With no such sprite in the content, the renderer keeps the picture it already has.
    if (key.empty() || !content.Exists(typeid(eng::Sprite), key)) {
        return;
    }
    // The picture is shown when it arrives and not held afterwards; a destroyed item drops the pending load.
    eng::Spawn([this, key, token = DestroyToken()]() -> eng::Task<> {
        auto sprite = co_await GetEngine().GetModule<eng::Content>().LoadAsync<eng::Sprite>(key);
        if (!token.IsCancellationRequested() && _poster) {
            _poster->SetSprite(sprite);
        }
    }).Forget();
}

void MouseClickCollectibleItem::PickupAction() {
    Hide(_poster);
    Hide(_effect);
}

// Changes only what is seen and heard; counting happens in TryCollect.
void MouseClickCollectibleItem::OnPickuped() {
    PickupAction();
    PlaySounds();
}

void MouseClickCollectibleItem::PlaySounds() {
    PlayRandomSound(_audioSource, _randomLocalizeSound);
}

// LevelCollectibleItems

void LevelCollectibleItems::Inject(eng::Injector& injector) {
    injector.Get(_collectiblesService);
    injector.Get(_levelNotificationService);
    injector.Get(_levelController);
}

// LoadState is virtual, so each item also runs its own setup, such as hiding itself when already
// picked.
void LevelCollectibleItems::Start() {
    auto* scene = Object().GetScene();
    if (scene == nullptr) {
        return;
    }
    for (auto& item : scene->FindAll<LevelCollectibleItem>()) {
        // A service that is no longer alive is passed as null, and the items test for null before
        // using it.
        item->LoadState(_collectiblesService.IsAlive() ? _collectiblesService.Lock() : nullptr,
                        _levelNotificationService.IsAlive() ? _levelNotificationService.Lock() : nullptr,
                        _levelController.IsAlive() ? _levelController.Lock() : nullptr);
    }
}

}  // namespace lv
