/*
 * Shows a cloud over a player when its death is reported, and reuses hidden clouds before loading
 * new ones. Clouds move between two lists: a spawn takes one from the pool or instantiates it and
 * adds it to the shown list, and restart moves the shown ones back.
 */
#include "level/lifecycle/spawn_cloud_on_lose.h"

#include "engine/content/scene_loader.h"
#include "engine/di/container.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "level/core/player.h"

namespace lv {

void SpawnCloudOnLose::Describe(eng::Fields& fields) {
    fields.Add("spawnOffset", _spawnOffset);
    fields.ContentKey("cloudTemplate", _cloudTemplate);
}

void SpawnCloudOnLose::Inject(eng::Injector& injector) {
    injector.Get(_playerManager);
}

void SpawnCloudOnLose::OnGameInitialize() {
    // Belongs in the one-time setup: a second subscription would add another cloud to each report.
    _playerManager->OnPlayerDead()
        .Subscribe([this](const eng::Ref<IPlayer>& player) { SpawnCloud(player); })
        .AddTo(*this);
}

void SpawnCloudOnLose::SpawnCloud(const eng::Ref<IPlayer>& player) {
    if (!player) {
        return;
    }
    eng::Ref<eng::GameObject> cloud;
    if (!_cloudsPool.empty()) {
        cloud = _cloudsPool.back();
        _cloudsPool.pop_back();
    }
    // Also false when the pooled reference was empty; that entry is dropped and a new cloud loaded
    // instead.
    if (cloud) {
        cloud->SetActive(true);
    } else {
        auto& loader = GetEngine().GetModule<eng::SceneLoader>();
        cloud = eng::Ref<eng::GameObject>::To(*loader.Instantiate(_cloudTemplate, *Object().GetScene(), &Object()));
    }
    cloud->GetTransform().SetPosition(player->GetTransform().Position() + eng::Vec2{_spawnOffset.x, _spawnOffset.y});
    _clouds.push_back(cloud);
}

void SpawnCloudOnLose::OnGameRestart() {
    for (auto& cloud : _clouds) {
        if (cloud) {
            cloud->SetActive(false);
            _cloudsPool.push_back(cloud);
        }
    }
    _clouds.clear();
}

}  // namespace lv
