/*
 * Holds one scene's lists of event handlers, players and enemies. Each game event is passed on to
 * the handlers still alive, and three hit streams of a player are merged into one death event.
 * Removal matches by object identity, so it also works for references whose object is already
 * destroyed.
 */
#include "level/gameplay/level_managers.h"

#include <algorithm>

#include "core/helpers/random_help.h"

namespace lv {

namespace {
// Takes out one match at most: an item registered twice stays in the list once, and an item not
// found changes nothing.
template <class T>
void RemoveFirst(std::vector<eng::Ref<T>>& list, const eng::Ref<T>& item) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const eng::Ref<T>& each) { return SameTarget(each, item); });
    if (found != list.end()) {
        list.erase(found);
    }
}
}  // namespace

void GameEventHandlerManager::RegisterHandler(eng::Ref<IGameEventsHandler> handler) {
    _gameEventsHandlers.push_back(std::move(handler));
}

void GameEventHandlerManager::UnregisterHandler(const eng::Ref<IGameEventsHandler>& handler) {
    RemoveFirst(_gameEventsHandlers, handler);
}

template <class F>
void GameEventHandlerManager::Broadcast(F&& call) {
    // Loops over a copy, so that a handler may register or unregister handlers during its call.
    // One added meanwhile is first called at the next broadcast; one removed before its turn is
    // still called in this one if alive.
    for (const auto& handler : std::vector(_gameEventsHandlers)) {
        if (auto alive = handler.Get()) {
            call(*alive);
        }
    }
}

void GameEventHandlerManager::GameInitialize() {
    Broadcast([](IGameEventsHandler& handler) { handler.OnGameInitialize(); });
}

void GameEventHandlerManager::GameStart() {
    Broadcast([](IGameEventsHandler& handler) { handler.OnGameStart(); });
}

void GameEventHandlerManager::GameFinish(bool isWon) {
    Broadcast([isWon](IGameEventsHandler& handler) { handler.OnGameFinish(isWon); });
}

void GameEventHandlerManager::Restart() {
    Broadcast([](IGameEventsHandler& handler) { handler.OnGameRestart(); });
}

void PlayerManager::RegisterPlayer(eng::Ref<IPlayer> player) {
    _players.push_back(player);
    auto raise = [this, player] { _onPlayerDead.OnNext(player); };
    // The three subscriptions share one vector, so that a single Subscription per player ends them
    // all by clearing it.
    auto parts = std::make_shared<std::vector<eng::Subscription>>();
    parts->push_back(player->OnDamaged().Subscribe(raise));
    parts->push_back(player->OnStung().Subscribe(raise));
    parts->push_back(player->OnHit().Subscribe(raise));
    // The reference is moved only here, because the lines above still call through it.
    _subscriptions.emplace_back(std::move(player), eng::Subscription([parts] { parts->clear(); }));
}

eng::Ref<IPlayer> PlayerManager::GetRandomPlayer() const {
    return List::GetRandom(_players);
}

void PlayerManager::UnregisterPlayer(const eng::Ref<IPlayer>& player) {
    RemoveFirst(_players, player);
    auto found = std::find_if(_subscriptions.begin(), _subscriptions.end(),
                              [&](const auto& entry) { return SameTarget(entry.first, player); });
    if (found != _subscriptions.end()) {
        found->second.Dispose();
        _subscriptions.erase(found);
    }
}

void PlayerManager::Dispose() {
    for (auto& [player, subscription] : _subscriptions) {
        subscription.Dispose();
    }
    // Only the subscriptions go; GetPlayers still returns the players.
    _subscriptions.clear();
}

void EnemyManager::UnregisterEnemy(const eng::Ref<IEnemy>& enemy) {
    RemoveFirst(_enemies, enemy);
}

}  // namespace lv
