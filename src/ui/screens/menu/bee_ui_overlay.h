#pragma once

#include <vector>

#include "core/helpers/random_help.h"
#include "engine/async/task.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/widgets/rect_transform.h"

namespace lv {

/// Bees that fly across an area of a menu screen from one side to the other while it is shown, in unscaled time.
/// Bees are cloned only when none is parked, and parked again when they arrive or the overlay hides.
class BeeUiOverlay final : public eng::Component {
public:
    struct SimulationEntry {
        eng::Ref<eng::GameObject> transform;
        eng::Vec2 endPoint;
        float speed = 0;
    };

    void Describe(eng::Fields& fields) override;
    void Update() override;

    eng::Task<> Show();
    eng::Task<> Hide();

    void SpawnNew();
    [[nodiscard]] eng::Vec2 GetStartPoint() const;
    [[nodiscard]] eng::Vec2 GetEndPoint() const;
    [[nodiscard]] eng::Vec2 GetCenter() const;
    [[nodiscard]] float GetAreaHalfWidth() const;
    [[nodiscard]] float GetAreaHalfHeight() const;
    [[nodiscard]] float GetRandomSpeed() const { return _movementSpeed.Randomized(); }

    [[nodiscard]] const std::vector<SimulationEntry>& ActiveObjects() const { return _activeObjects; }
    [[nodiscard]] const std::vector<SimulationEntry>& PooledObjects() const { return _pooledObjects; }

private:
    [[nodiscard]] eng::Vec2 EdgePoint(bool right) const;

    eng::ContentRef _beePrefab;
    IntRange _spawnCount;
    FloatRange _spawnDelay;
    int _objectsLimit = 0;
    bool _leftDirection = false;
    FloatRange _movementSpeed;
    eng::Ref<eng::RectTransform> _flyingArea;
    std::vector<SimulationEntry> _activeObjects;
    std::vector<SimulationEntry> _pooledObjects;
    float _spawnCooldown = 0;
    bool _onScreen = false;
};

}  // namespace lv
