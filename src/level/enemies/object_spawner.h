#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/reactive/observable.h"
#include "engine/scene/game_object.h"
#include "level/core/enemy.h"
#include "level/core/level_object.h"

namespace eng {
class Container;
}

namespace lv {

/// Copies an authored template from each game start on: `spawnCount` objects, `spawnDelay` seconds of game time
/// apart, placed at `spawnPosition` under the spawner. Every copy is injected through the scene's scope; a copy that
/// carries an `IEnemy` is initialised, registered with the enemy manager, told of the game's end and destroyed when
/// it reports itself destroyed. A restart destroys every copy; spawning resumes at the next game start.
class ObjectSpawner final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void OnDestroy() override;

    void OnGameInitialize() override {}
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

    /// Each copy, once it is placed, initialised and registered.
    [[nodiscard]] const eng::IObservable<eng::Ref<eng::GameObject>>& OnSpawned() const { return _onSpawned; }
    /// The copies made since the last restart, in creation order.
    [[nodiscard]] const std::vector<eng::Ref<eng::GameObject>>& SpawnedObjects() const { return _spawnedObjects; }

private:
    eng::Task<> Spawn(eng::CancellationToken cancellation);
    void SpawnOne();
    void Remove(const eng::Ref<eng::GameObject>& object, const eng::Ref<IEnemy>& enemy);
    void CancelSpawning();

    eng::Inject<IEnemyManager> _enemyManager;
    eng::Inject<eng::Container> _objectResolver;
    std::string _objectTemplate;  // content key of the copied template
    int _spawnCount = 0;
    float _spawnDelay = 0;  // seconds of game time after each copy
    eng::Ref<eng::GameObject> _spawnPosition;
    eng::Subject<eng::Ref<eng::GameObject>> _onSpawned;
    std::vector<eng::Ref<eng::GameObject>> _spawnedObjects;
    std::unique_ptr<eng::CancellationSource> _spawnCancellationTokenSource;  // none before the first game start
};

}  // namespace lv
