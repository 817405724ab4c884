#pragma once

#include <memory>

#include "drawing/touch_panel.h"
#include "engine/content/asset.h"
#include "engine/di/container.h"
#include "level/catalogue/level_catalogue.h"
#include "level/collectibles/collectibles_service_impl.h"
#include "level/core/level_object.h"
#include "level/marks/level_notification_service.h"

namespace eng {
class AudioSource;
class Camera;
class Collider;
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace lv {

class RandomLocalizeSound;

/// A collectible placed in a level. It is collected at most once per scene load, and never again in a later load of
/// the same scene once the save lists that scene as a sender.
class LevelCollectibleItem : public LevelObject {
public:
    void Describe(eng::Fields& fields) override;

    /// Called by the level's `LevelCollectibleItems` before the scene's first frame.
    virtual void LoadState(std::shared_ptr<ICollectiblesService> collectiblesService,
                           std::shared_ptr<ILevelNotificationService> levelNotificationService,
                           std::shared_ptr<ILevelController> levelController);
    [[nodiscard]] const eng::Asset<CollectibleItemInfo>& GetCollectibleItemInfo() const { return _collectibleItemInfo; }
    [[nodiscard]] bool IsPickuped() const { return _pickuped; }

protected:
    /// Adds the item with this scene as its sender and marks the current level as done on the map.
    void Collected();
    /// Collects the item unless it was picked already: counts it, hides what it hides, plays its sound.
    void TryCollect();
    virtual void PickupAction() = 0;
    virtual void PlaySounds() {}
    void PlayRandomSound(const eng::Ref<eng::AudioSource>& source, const eng::Ref<RandomLocalizeSound>& sounds);

    eng::Asset<CollectibleItemInfo> _collectibleItemInfo;
    bool _pickuped = false;
    std::shared_ptr<ICollectiblesService> _collectiblesService;
    std::shared_ptr<ILevelNotificationService> _levelNotificationService;
    std::shared_ptr<ILevelController> _levelController;
};

/// A poster on a board that the cat collects by touching it.
class BoardWithPoster final : public LevelCollectibleItem, public eng::IHasActions {
public:
    void Describe(eng::Fields& fields) override;
    void DescribeActions(eng::Actions& actions) override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnPickuped();

protected:
    void PickupAction() override;
    void PlaySounds() override;

private:
    eng::Ref<eng::SpriteRenderer> _poster;
    eng::Ref<eng::SpriteRenderer> _effect;
    eng::Ref<eng::AudioSource> _audioSource;
    eng::Ref<RandomLocalizeSound> _randomLocalizeSound;
    std::shared_ptr<eng::Sprite> _posterLoadingOperation;
};

/// An item the player collects by tapping its collider: a press on the touch surface in this frame, turned into a
/// world point by the camera, that lies inside the collider.
class TappedCollectibleItem : public LevelCollectibleItem {
public:
    void Describe(eng::Fields& fields) override;
    void LoadState(std::shared_ptr<ICollectiblesService> collectiblesService,
                   std::shared_ptr<ILevelNotificationService> levelNotificationService,
                   std::shared_ptr<ILevelController> levelController) override;
    void Update() override;

private:
    eng::Ref<TouchPanel> _touchPanel;
    eng::Ref<eng::Camera> _camera;
    eng::Ref<eng::Collider> _collider;
};

/// A hat piece on a board that the player collects by tapping it.
class BoardWithCollectibleHat final : public TappedCollectibleItem, public eng::IHasActions {
public:
    void Describe(eng::Fields& fields) override;
    void DescribeActions(eng::Actions& actions) override;
    void LoadState(std::shared_ptr<ICollectiblesService> collectiblesService,
                   std::shared_ptr<ILevelNotificationService> levelNotificationService,
                   std::shared_ptr<ILevelController> levelController) override;
    void OnPickuped() { PickupAction(); }

protected:
    void PickupAction() override;

private:
    eng::Ref<eng::SpriteRenderer> _effect;
};

/// A picture that the player collects by tapping it.
class MouseClickCollectibleItem final : public TappedCollectibleItem, public eng::IHasActions {
public:
    void Describe(eng::Fields& fields) override;
    void DescribeActions(eng::Actions& actions) override;
    void LoadState(std::shared_ptr<ICollectiblesService> collectiblesService,
                   std::shared_ptr<ILevelNotificationService> levelNotificationService,
                   std::shared_ptr<ILevelController> levelController) override;
    void OnPickuped();

protected:
    void PickupAction() override;
    void PlaySounds() override;

private:
    eng::Ref<eng::SpriteRenderer> _poster;
    eng::Ref<eng::SpriteRenderer> _effect;
    eng::Ref<eng::AudioSource> _audioSource;
    eng::Ref<RandomLocalizeSound> _randomLocalizeSound;
};

/// Hands the level's collectible items their state and services before the scene's first frame.
class LevelCollectibleItems final : public eng::Component {
public:
    void Inject(eng::Injector& injector) override;
    void Start() override;

private:
    eng::Inject<ICollectiblesService> _collectiblesService;
    eng::Inject<ILevelNotificationService> _levelNotificationService;
    eng::Inject<ILevelController> _levelController;
};

}  // namespace lv
