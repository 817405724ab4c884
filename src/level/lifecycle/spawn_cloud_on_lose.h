#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "level/core/level_object.h"

namespace lv {

class IPlayer;
class IPlayerManager;

/// Hangs a cloud over a cat each time it is hit, `spawnOffset` above where the cat is then. An attack or a damage
/// counts twice, so two clouds appear at one spot. A restart hides the clouds and keeps them for the next hits.
class SpawnCloudOnLose final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;

    void OnGameInitialize() override;
    void OnGameStart() override {}
    void OnGameFinish(bool /*victory*/) override {}
    void OnGameRestart() override;

    /// The clouds now shown, oldest first.
    [[nodiscard]] const std::vector<eng::Ref<eng::GameObject>>& Clouds() const { return _clouds; }
    /// Hidden clouds waiting for a hit; the last one is used first.
    [[nodiscard]] const std::vector<eng::Ref<eng::GameObject>>& Pool() const { return _cloudsPool; }

private:
    void SpawnCloud(const eng::Ref<IPlayer>& player);

    eng::Inject<IPlayerManager> _playerManager;
    eng::Vec3 _spawnOffset{0, 1, 0};  // world units from the cat's position; z is not used
    std::string _cloudTemplate;       // content key of the cloud
    std::vector<eng::Ref<eng::GameObject>> _cloudsPool;
    std::vector<eng::Ref<eng::GameObject>> _clouds;
};

}  // namespace lv
