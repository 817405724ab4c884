#pragma once

#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "level/core/enemy.h"
#include "level/core/line_carrier.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

namespace lv {

class ObjectSpawner;

/// The bat: drops straight down from where it was spawned. Touching the cat bites it, touching anything else sends
/// it home, and landing on the drawn line makes it grab the line and carry it straight up to its start height, where
/// it holds the line still. At the game's end it flies home (with the line's hold left as it is until the next play
/// resets the line) and switches itself off there. Water or lava burns it up.
class BatEnemy final : public eng::Component, public IEnemy {
public:
    enum class State { Descending = 0, Fleeing = 1, Grabbing = 2, ReachedHome = 3, Idle = 4 };

    /// The grabbed line's mass while a bat carries it, so that nothing else can move it.
    static constexpr float kCarriedLineMass = LineCarrier::kCarriedLineMass;

    void Describe(eng::Fields& fields) override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

    void OnInitialize() override;
    void OnGameFinish() override;
    [[nodiscard]] const eng::IObservable<>& OnDestroyed() const override { return _onDestroyed; }

    /// Units per second of the descent and of the flight home.
    [[nodiscard]] float DescendSpeed() const { return _descendSpeed; }
    void SetDescendSpeed(float speed) { _descendSpeed = speed; }
    /// Units per second at which a grabbed line is lifted.
    [[nodiscard]] float AscendSpeed() const { return _ascendSpeed; }
    void SetAscendSpeed(float speed) { _ascendSpeed = speed; }

    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] eng::Vec2 StartPoint() const { return _startPoint; }

private:
    void SetState(State state);
    void Flee();

    float _descendSpeed = 3;  // units per second
    float _ascendSpeed = 3;   // units per second
    State _state = State::Idle;
    eng::Ref<eng::Rigidbody> _rigidBody;
    eng::Ref<eng::Collider> _collider;
    eng::Vec2 _startPoint;
    eng::Ref<eng::Rigidbody> _line;
    eng::Subject<> _onDestroyed;
};

/// Sits beside an `ObjectSpawner` of bats and tunes each bat it sends so that the bat drops `estimatedDistance` (less
/// its own radius) in `descendTime` seconds and lifts the line back over it in `ascendTime` seconds. The spawner and
/// its bats face left, or are mirrored to face right when `leftDirection` is false.
class BatSpawnerSetup final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;

private:
    void FaceAuthoredWay();
    void SpawnHandler(const eng::Ref<eng::GameObject>& spawned);

    bool _leftDirection = false;
    float _descendTime = 2;         // seconds
    float _ascendTime = 3;          // seconds
    float _estimatedDistance = 10;  // world units from the spawn point to the first contact
    eng::Ref<ObjectSpawner> _spawner;
};

}  // namespace lv
