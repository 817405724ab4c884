#pragma once

#include <utility>
#include <vector>

#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "level/core/enemy.h"
#include "level/core/level_object.h"
#include "level/core/player.h"

namespace lv {

/// Whether two references name the same object, also once it was destroyed.
template <class T>
bool SameTarget(const eng::Ref<T>& a, const eng::Ref<T>& b) {
    const auto& x = a.Owner();
    const auto& y = b.Owner();
    return a.Raw() == b.Raw() && !x.owner_before(y) && !y.owner_before(x);
}

/// The followers of the game in one scene. A handler whose object was destroyed is passed over.
class GameEventHandlerManager final : public IGameEventHandlerManager {
public:
    void RegisterHandler(eng::Ref<IGameEventsHandler> handler) override;
    void UnregisterHandler(const eng::Ref<IGameEventsHandler>& handler) override;
    void GameInitialize() override;
    void GameStart() override;
    void GameFinish(bool isWon) override;
    void Restart() override;

private:
    template <class F>
    void Broadcast(F&& call);

    std::vector<eng::Ref<IGameEventsHandler>> _gameEventsHandlers;
};

/// The cats of one scene; each of a cat's hit streams raises `OnPlayerDead` with it. Disposing it ends the
/// subscriptions on every cat.
class PlayerManager final : public IPlayerManager, public eng::IDisposable {
public:
    void RegisterPlayer(eng::Ref<IPlayer> player) override;
    [[nodiscard]] const std::vector<eng::Ref<IPlayer>>& GetPlayers() const override { return _players; }
    [[nodiscard]] eng::Ref<IPlayer> GetRandomPlayer() const override;
    void UnregisterPlayer(const eng::Ref<IPlayer>& player) override;
    [[nodiscard]] const eng::IObservable<eng::Ref<IPlayer>>& OnPlayerDead() const override { return _onPlayerDead; }
    void Dispose() override;

private:
    eng::Subject<eng::Ref<IPlayer>> _onPlayerDead;
    std::vector<eng::Ref<IPlayer>> _players;
    std::vector<std::pair<eng::Ref<IPlayer>, eng::Subscription>> _subscriptions;  // in registration order
};

/// The enemies spawned in one scene, kept current by their spawners.
class EnemyManager final : public IEnemyManager {
public:
    void RegisterEnemy(eng::Ref<IEnemy> enemy) override { _enemies.push_back(std::move(enemy)); }
    void UnregisterEnemy(const eng::Ref<IEnemy>& enemy) override;
    [[nodiscard]] const std::vector<eng::Ref<IEnemy>>& Enemies() const { return _enemies; }

private:
    std::vector<eng::Ref<IEnemy>> _enemies;
};

}  // namespace lv
