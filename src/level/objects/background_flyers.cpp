/*
 * Launches copies of randomly chosen templates from one side of the object's RectArea and moves
 * them in straight lines to the other side. Start seeds a private generator and checks the setup,
 * and Update then counts down to the next launch and advances every flyer. SpawnNew fixes a
 * flyer's end point and speed once and stores them in _activeObjects, and MoveAll reads them each
 * frame until it destroys the flyer on arrival. An entry occupies one of the _objectsLimit places
 * until it is erased.
 */
#include "level/objects/background_flyers.h"

#include <limits>

#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "level/objects/random_area.h"

namespace lv {

using eng::Vec2;

void BackgroundFlyingObjects::Describe(eng::Fields& fields) {
    fields.Add("objects", _objects);
    fields.Add("spawnDelay", _spawnDelay);
    fields.Add("objectsLimit", _objectsLimit);
    fields.Add("leftDirection", _leftDirection);
    fields.Add("movementSpeed", _movementSpeed);
}

void BackgroundFlyingObjects::Start() {
    _rectArea = GetComponent<RectArea>();
    // Scenery draws its own chances, from the game's seed and its name, so that it never shifts what the level's
    // hazards draw from the game's stream.
    uint64_t seed = GetEngine().Seed();
    for (char c : Object().Name()) {
        // The cast keeps a negative char from setting the upper bits, and the product wraps modulo
        // 2^64. The same engine seed and object name give the same sequence, so two objects
        // sharing a name draw alike.
        seed = (seed ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
    }
    _random.Seed(seed);
    if (_objects.empty() || !_rectArea) {
        eng::LogError("BackgroundFlyingObjects on '{}' needs templates and a RectArea on its object", Object().Name());
        // A limit of zero keeps Update from ever reaching SpawnNew, which uses _objects and
        // _rectArea without checking them.
        _objectsLimit = 0;
    }
}

void BackgroundFlyingObjects::Update() {
    float deltaTime = GetEngine().GetTime().DeltaTime();
    // The cooldown starts at zero, so the first launch comes with the first Update. While the
    // limit is reached it stays at or below zero, so a launch that has waited for a place happens
    // on the next Update after one is freed.
    if (_spawnCooldown > 0) {
        _spawnCooldown -= deltaTime;
    } else if (static_cast<int>(_activeObjects.size()) < _objectsLimit) {
        SpawnNew();
        _spawnCooldown = Draw(_spawnDelay);
    }
    MoveAll(deltaTime);
}

void BackgroundFlyingObjects::MoveAll(float deltaTime) {
    for (size_t i = 0; i < _activeObjects.size();) {
        auto& entry = _activeObjects[i];
        if (!entry.transform) {
            // The flyer was destroyed elsewhere, so its place is given up. Erasing shifts the next
            // entry into index i, which is why i is not advanced.
            _activeObjects.erase(_activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto& transform = entry.transform->GetTransform();
        Vec2 position = transform.Position();
        Vec2 toEnd = entry.endPoint - position;
        float reach = entry.speed * deltaTime;
        // Within one step of the end the flyer is put exactly on it, which prevents overshoot and
        // never normalises a zero vector. At speed 1 and a 0.02 s frame the reach is 0.02: from
        // 0.01 away it snaps, from 5 away it moves 0.02.
        position = toEnd.SquaredLength() <= reach * reach ? entry.endPoint : position + toEnd.Normalized() * reach;
        transform.SetPosition(position);
        transform.SetZ(0);
        // After the snap above the difference is exactly zero, so arrival is noticed in the same
        // frame.
        if ((entry.endPoint - position).SquaredLength() < std::numeric_limits<float>::min()) {
            GetEngine().GetWorld().Destroy(*entry.transform);
            _activeObjects.erase(_activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void BackgroundFlyingObjects::SpawnNew() {
    int choice = _random.Range(0, static_cast<int>(_objects.size()));
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    auto copy = loader.Instantiate(_objects[static_cast<size_t>(choice)].key, *Object().GetScene(), &Object());
    auto& transform = copy->GetTransform();
    transform.SetPosition(GetStartPoint());
    transform.SetZ(0);
    if (!_leftDirection) {
        Vec2 scale = transform.LocalScale();
        // Taking the absolute value first gives a negative x scale whatever sign the template had:
        // both 0.8 and -0.8 become -0.8.
        transform.SetLocalScale({-std::abs(scale.x), scale.y});
    }
    // Braced initialisers run left to right, so the generator is drawn in a fixed order: template,
    // start height, end height, speed, then the delay in Update. Reordering these changes every
    // later flight for a given seed.
    _activeObjects.push_back({eng::Ref<eng::GameObject>::To(*copy), GetEndPoint(), Draw(_movementSpeed)});
}

Vec2 BackgroundFlyingObjects::GetStartPoint() {
    float r = _random.Value();
    // Interpolates between the corners rather than world coordinates, so the edge may be slanted:
    // r = 0.25 lies a quarter of the way from its top corner to its bottom one.
    return _leftDirection ? _rectArea->TopRight() + (_rectArea->BotRight() - _rectArea->TopRight()) * r
                          : _rectArea->TopLeft() + (_rectArea->BotLeft() - _rectArea->TopLeft()) * r;
}

Vec2 BackgroundFlyingObjects::GetEndPoint() {
    float r = _random.Value();
    return _leftDirection ? _rectArea->TopLeft() + (_rectArea->BotLeft() - _rectArea->TopLeft()) * r
                          : _rectArea->TopRight() + (_rectArea->BotRight() - _rectArea->TopRight()) * r;
}

}  // namespace lv
