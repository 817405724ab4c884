#pragma once

#include "engine/core/math.h"
#include "level/core/level_object.h"
#include "level/forces/force_zone_bodies.h"

namespace lv {

/// A wind zone: from game start until the restart it pushes every body inside its trigger with a steady force of
/// the strength of `force` along `force`'s direction turned with the zone, so a zone scaled or turned in a level
/// keeps its strength. The push does not depend on the physics rate, and it goes on after the game ends.
class AirZone final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

    /// The push's direction in world space: unit, or zero for a force too small to have one.
    [[nodiscard]] eng::Vec2 WorldDirection() const;
    [[nodiscard]] bool IsStarted() const { return _started; }
    [[nodiscard]] const ForceZoneBodies& Bodies() const { return _rigidbodies; }

private:
    eng::Vec2 _force;  // newtons, in the zone's space
    ForceZoneBodies _rigidbodies;
    bool _started = false;
};

}  // namespace lv
