/*
 * Spawns bees at one edge of the flying area, moves them in straight lines to the opposite edge
 * and reuses their objects. Update does nothing until Show sets the flag; then it counts down to
 * the next spawn and moves the active bees. An entry is either in the active list or in the pool,
 * and it goes back to the pool on arrival or in Hide.
 */
#include "ui/screens/menu/bee_ui_overlay.h"

#include <cmath>
#include <limits>

#include "core/helpers/math_help.h"
#include "engine/content/scene_loader.h"
#include "engine/device/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace lv {

namespace {

/// Moves a bee in world space; a bee with a layout rectangle keeps the move through the next layout pass.
void PlaceAt(eng::GameObject& bee, eng::Vec2 world) {
    auto& transform = bee.GetTransform();
    eng::Vec2 before = transform.LocalPosition();
    transform.SetPosition(world);
    if (auto rect = bee.GetComponent<eng::RectTransform>()) {
        // Adds the local move to the anchored position: if the local x went from 10 to 25 and the
        // anchored x was 4, it becomes 19.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + (transform.LocalPosition() - before));
    }
}

}  // namespace

void BeeUiOverlay::Describe(eng::Fields& fields) {
    fields.Add("beePrefab", _beePrefab);
    fields.Add("spawnCount", _spawnCount);
    fields.Add("spawnDelay", _spawnDelay);
    fields.Add("objectsLimit", _objectsLimit);
    fields.Add("leftDirection", _leftDirection);
    fields.Add("movementSpeed", _movementSpeed);
    fields.Add("flyingArea", _flyingArea);
}

eng::Task<> BeeUiOverlay::Show() {
    _onScreen = true;
    return eng::CompletedTask();
}

eng::Task<> BeeUiOverlay::Hide() {
    _onScreen = false;
    for (auto& entry : _activeObjects) {
        if (entry.transform) {
            entry.transform->SetActive(false);
        }
        _pooledObjects.push_back(entry);
    }
    _activeObjects.clear();
    return eng::CompletedTask();
}

void BeeUiOverlay::Update() {
    if (!_onScreen) {
        return;
    }
    float delta = GetEngine().GetTime().UnscaledDeltaTime();
    // The frame that ends the wait does not spawn yet; the next one does. When the limit is
    // already reached or the count drawn is 0, the cooldown is not renewed, so a spawn is tried
    // again on the next frame.
    if (_spawnCooldown > 0) {
        _spawnCooldown -= delta;
    } else {
        int count = _spawnCount.Randomized();
        for (int i = 0; i < count; ++i) {
            if (static_cast<int>(_activeObjects.size()) >= _objectsLimit) {
                break;
            }
            SpawnNew();
            _spawnCooldown = _spawnDelay.Randomized();
        }
    }

    auto width = static_cast<float>(GetEngine().GetModule<eng::Display>().GameArea().width);
    for (size_t i = 0; i < _activeObjects.size();) {
        auto& entry = _activeObjects[i];
        auto& transform = entry.transform->GetTransform();
        // Speed is in widths of the game area per second: speed 0.25, a 0.02 s frame and a width
        // of 1000 give a step of 5.
        float step = entry.speed * delta * width;
        eng::Vec2 position = transform.Position();
        eng::Vec2 toEnd = entry.endPoint - position;
        float distance = std::sqrt(toEnd.x * toEnd.x + toEnd.y * toEnd.y);
        // The last step lands exactly on the end point instead of passing it, so the distance left
        // below is zero and the bee counts as arrived.
        position = distance == 0 || distance <= step ? entry.endPoint : position + toEnd * (step / distance);
        PlaceAt(*entry.transform, position);
        eng::Vec2 left = entry.endPoint - position;
        if (left.x * left.x + left.y * left.y < std::numeric_limits<float>::min()) {
            entry.transform->SetActive(false);
            // Copied to the pool before the erase, because entry refers into the active list. The
            // erase moves the next bee to index i, so i stays.
            _pooledObjects.push_back(entry);
            _activeObjects.erase(_activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void BeeUiOverlay::SpawnNew() {
    if (_pooledObjects.empty()) {
        auto bee = GetEngine().GetModule<eng::SceneLoader>().Instantiate(_beePrefab.key, *Object().GetScene());
        _pooledObjects.push_back({eng::Ref<eng::GameObject>(bee), {}, 0});
    }
    // A fresh clone goes through the pool too, so new and reused bees share the setup below.
    SimulationEntry entry = _pooledObjects.back();
    _pooledObjects.pop_back();
    entry.endPoint = GetEndPoint();
    entry.speed = GetRandomSpeed();
    _activeObjects.push_back(entry);
    auto& bee = *entry.transform;
    bee.SetActive(true);
    bee.SetParent(&_flyingArea->Object(), true);
    // Placed after the parent is set, because PlaceAt works with the position local to that
    // parent.
    PlaceAt(bee, GetStartPoint());
    // Bees face the way they fly: the picture looks left, so bees flying right are mirrored.
    bee.GetTransform().SetLocalScale({_leftDirection ? 1.0f : -1.0f, 1});
}

eng::Vec2 BeeUiOverlay::GetCenter() const {
    return _flyingArea->Object().GetTransform().Position();
}

float BeeUiOverlay::GetAreaHalfWidth() const {
    return _flyingArea->Size().x / 2;
}

float BeeUiOverlay::GetAreaHalfHeight() const {
    return _flyingArea->Size().y / 2;
}

// Picks a random point on a vertical edge: with the centre at 0, 0 and a size of 800 by 200, the
// right edge is x = 400 with y from 100 to -100.
eng::Vec2 BeeUiOverlay::EdgePoint(bool right) const {
    eng::Vec2 center = GetCenter();
    float x = center.x + (right ? GetAreaHalfWidth() : -GetAreaHalfWidth());
    float h = GetAreaHalfHeight();
    return MathHelp::RandomPointOnLine({x, center.y + h}, {x, center.y - h});
}

eng::Vec2 BeeUiOverlay::GetStartPoint() const {
    // Bees flying left start at the right edge and end at the left one; GetEndPoint takes the
    // opposite edge.
    return EdgePoint(_leftDirection);
}

eng::Vec2 BeeUiOverlay::GetEndPoint() const {
    return EdgePoint(!_leftDirection);
}

}  // namespace lv
