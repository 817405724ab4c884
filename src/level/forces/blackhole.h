#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "level/core/level_object.h"
#include "level/forces/force_zone_bodies.h"

namespace lv {

/// Pulls the bodies of the chosen tags inside its trigger toward its centre (its transform's position) from game
/// start until the restart, and keeps them weightless while it does. At game start, and when such a body comes in
/// during play, it is launched toward the centre at `startSpeed`. The pull is an impulse of `force` at every physics
/// step, so it grows with the physics rate. Any body that leaves the trigger falls with gravity scale 1 again, pulled
/// or not and whatever scale it had.
class Blackhole final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

    [[nodiscard]] bool IsActivated() const { return _activated; }
    [[nodiscard]] const ForceZoneBodies& Affected() const { return _affected; }

private:
    [[nodiscard]] eng::Vec2 ToCentre(const eng::Rigidbody& body) const;
    void Launch(eng::Rigidbody& body) const;
    /// A body that leaves, or whose collider leaves the world while inside, falls again.
    static void Released(eng::Rigidbody& body);

    float _startSpeed = 2;  // units per second
    float _force = 3;       // impulse per physics step
    std::vector<std::string> _affectedTags;
    ForceZoneBodies _affected;
    bool _activated = false;
};

}  // namespace lv
