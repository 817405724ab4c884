#pragma once

#include <vector>

#include "core/helpers/random_help.h"
#include "engine/content/asset.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace lv {

class RectArea;

/// Sends copies of its templates across the `RectArea` on its object, from one side edge to the other at random
/// heights and speeds, as scenery: they take no part in play and run whether or not a game is on. The templates'
/// art faces left; a flyer heading right is mirrored. Its chances come from a generator of its own, seeded from the
/// engine's when it starts, so that how long the scenery has been flying never changes the chances of play.
class BackgroundFlyingObjects final : public eng::Component {
public:
    /// One object in flight.
    struct SimulationEntry {
        eng::Ref<eng::GameObject> transform;
        eng::Vec2 endPoint;  // world
        float speed = 0;     // units per second
    };

    void Describe(eng::Fields& fields) override;
    void Start() override;
    void Update() override;

    [[nodiscard]] const std::vector<SimulationEntry>& ActiveObjects() const { return _activeObjects; }

private:
    void SpawnNew();
    void MoveAll(float deltaTime);
    [[nodiscard]] eng::Vec2 GetStartPoint();
    [[nodiscard]] eng::Vec2 GetEndPoint();
    [[nodiscard]] float Draw(const FloatRange& range) { return _random.Range(range._min, range._max); }

    std::vector<eng::ContentRef> _objects;  // templates
    FloatRange _spawnDelay{1, 3};           // seconds between two launches
    int _objectsLimit = 3;
    bool _leftDirection = true;          // from the right edge to the left one
    FloatRange _movementSpeed{0.5f, 1};  // units per second
    std::vector<SimulationEntry> _activeObjects;
    eng::Ref<RectArea> _rectArea;
    float _spawnCooldown = 0;  // seconds
    eng::Random _random;
};

}  // namespace lv
