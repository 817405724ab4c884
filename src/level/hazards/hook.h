#pragma once

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "level/core/level_object.h"
#include "level/core/line_carrier.h"

namespace eng {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace eng

namespace lv {

/// Hangs above the play area and drops at game start. Touching the cat attacks it, touching the drawn line hooks the
/// line and hauls it up to the hook's start height, where it hangs kinematic until the next play; touching anything
/// else sends the hook home. It stays in the scene for the whole level and puts itself back on restart.
class Hook final : public LevelObject, public IGameEventsHandler {
public:
    enum class State { Descending = 0, Fleeing = 1, Grabbing = 2, ReachedHome = 3, Idle = 4, NotInitialized = 5 };

    void Describe(eng::Fields& fields) override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] eng::Vec2 StartPoint() const { return _startPoint; }

    /// Mass the hooked line takes while it is hauled up: nothing it carries or meets holds it back.
    static constexpr float kHookedLineMass = LineCarrier::kCarriedLineMass;

private:
    void SetState(State state);
    void ReturnToStartParent();
    void MoveHome();

    float _descendSpeed = 3;  // units per second, of the drop and of the way home
    float _ascendSpeed = 3;   // units per second, at which a hooked line is hauled up
    State _state = State::NotInitialized;
    eng::Ref<eng::Rigidbody> _rigidBody;
    eng::Ref<eng::Collider> _collider;
    eng::Vec2 _startPoint;
    eng::Ref<eng::GameObject> _startParent;  // none when the hook sits at the scene's root
    size_t _startSiblingIndex = 0;           // its authored place under that parent
    eng::Ref<eng::Rigidbody> _line;
};

}  // namespace lv
