#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/reactive/observable.h"
#include "level/core/level_object.h"
#include "level/core/player.h"

namespace lv {

/// The cat. Frozen until play starts, it takes at most one hit per game, counted from the start of play until the
/// next restart, reports it through its streams and goes back where it stood when the game restarts. Touching a
/// trigger tagged "Damage" or "DamagePlayer" damages it; leaving the trigger tagged "GameArea" is a hit too.
class Player final : public LevelObject, public IPlayer, public IGameEventsHandler {
public:
    [[nodiscard]] const eng::IObservable<>& OnHit() const override { return _onHit; }
    [[nodiscard]] const eng::IObservable<>& OnDamaged() const override { return _onDamaged; }
    [[nodiscard]] const eng::IObservable<>& OnStung() const override { return _onStung; }
    [[nodiscard]] eng::Transform& GetTransform() const override { return Component::GetTransform(); }
    void Attack() override;
    void Damage() override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override {}
    void OnGameRestart() override;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    [[nodiscard]] bool IsHit() const { return _hit; }

private:
    enum class HitKind { Left, Damaged, Stung };
    /// Counts the hit when play runs and the cat was not hit in this game yet.
    void TryHit(HitKind kind);
    void StorePose();

    bool _hit = false;
    bool _gameStarted = false;
    eng::Subject<> _onHit;
    eng::Subject<> _onDamaged;
    eng::Subject<> _onStung;
    eng::Ref<eng::Rigidbody> _rigidbody;
    eng::Vec2 _startPosition{};
    float _startRotation = 0;
};

/// Damages the cat when its object's collider starts a collision (not a trigger contact) with a collider tagged
/// "Player" whose object is a cat.
class PlayerDestroyer final : public eng::Component {
public:
    void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace lv
