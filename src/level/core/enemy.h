#pragma once

#include "engine/reactive/observable.h"
#include "engine/scene/ref.h"

namespace lv {

/// Something its spawner removes when it says so.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    [[nodiscard]] virtual const eng::IObservable<>& OnDestroyed() const = 0;
};

/// An enemy spawned during play. Its spawner injects it, calls `OnInitialize` once it is placed, calls `OnGameFinish`
/// when the game ends and destroys it when it raises `OnDestroyed` or the level restarts.
class IEnemy : public IDestructible {
public:
    virtual void OnInitialize() = 0;
    virtual void OnGameFinish() = 0;
};

/// The live spawned enemies of one scene.
class IEnemyManager {
public:
    virtual ~IEnemyManager() = default;
    virtual void RegisterEnemy(eng::Ref<IEnemy> enemy) = 0;
    virtual void UnregisterEnemy(const eng::Ref<IEnemy>& enemy) = 0;
};

}  // namespace lv
