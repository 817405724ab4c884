#pragma once

#include <vector>

#include "engine/reactive/observable.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace lv {

/// The cat: it takes one hit per game, counted from the start of play until the next restart.
class IPlayer {
public:
    virtual ~IPlayer() = default;
    /// Every hit that counts.
    [[nodiscard]] virtual const eng::IObservable<>& OnHit() const = 0;
    /// After `OnHit`, for a damage zone or a destroying object.
    [[nodiscard]] virtual const eng::IObservable<>& OnDamaged() const = 0;
    /// After `OnHit`, for an enemy's attack.
    [[nodiscard]] virtual const eng::IObservable<>& OnStung() const = 0;
    [[nodiscard]] virtual eng::Transform& GetTransform() const = 0;
    /// An enemy reached the cat.
    virtual void Attack() = 0;
    /// A destroying object touched the cat.
    virtual void Damage() = 0;
};

/// The cats of one scene, their hits folded into one stream. An attack or a destroying object reaches
/// `OnPlayerDead` twice (with `OnHit` and with `OnStung` or `OnDamaged`); leaving the game area once.
class IPlayerManager {
public:
    virtual ~IPlayerManager() = default;
    virtual void RegisterPlayer(eng::Ref<IPlayer> player) = 0;
    [[nodiscard]] virtual const std::vector<eng::Ref<IPlayer>>& GetPlayers() const = 0;
    /// Needs at least one registered cat.
    [[nodiscard]] virtual eng::Ref<IPlayer> GetRandomPlayer() const = 0;
    virtual void UnregisterPlayer(const eng::Ref<IPlayer>& player) = 0;
    [[nodiscard]] virtual const eng::IObservable<eng::Ref<IPlayer>>& OnPlayerDead() const = 0;
};

}  // namespace lv
