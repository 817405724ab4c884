/*
 * A game start launches a coroutine that makes one copy, waits, and repeats; finish, restart,
 * destruction and a new start cancel it through the stored cancellation source. SpawnOne brings a
 * copy from template into play and, if it carries an enemy, subscribes to its destroyed report,
 * which leads to Remove. The list of spawned references links these paths: spawning appends,
 * Remove erases, finish walks a snapshot and restart empties it.
 */
#include "level/enemies/object_spawner.h"

#include <algorithm>

#include "engine/content/scene_loader.h"
#include "engine/di/container.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

/// The object's enemy, and the component behind it (which owns the subscription to its reports).
struct FoundEnemy {
    eng::Ref<IEnemy> enemy;
    eng::Component* component = nullptr;
};

// Cross-casts each component to the interface and takes the first live match. With none, both
// members come back empty, so callers test `enemy` before using `component`.
FoundEnemy FindEnemy(const eng::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* enemy = dynamic_cast<IEnemy*>(component.get()); enemy != nullptr && !component->IsDestroyed()) {
            return {eng::Ref<IEnemy>::FromOwner(component, enemy), component.get()};
        }
    }
    return {};
}

}  // namespace

void ObjectSpawner::Describe(eng::Fields& fields) {
    fields.ContentKey("objectTemplate", _objectTemplate);
    fields.Add("spawnCount", _spawnCount);
    fields.Add("spawnDelay", _spawnDelay);
    fields.Add("spawnPosition", _spawnPosition);
}

void ObjectSpawner::Inject(eng::Injector& injector) {
    injector.Get(_enemyManager);
    injector.Get(_objectResolver);
}

void ObjectSpawner::OnDestroy() {
    CancelSpawning();
}

void ObjectSpawner::OnGameStart() {
    // Stops an earlier run before its source is replaced, so two starts in a row do not leave two
    // coroutines filling the same list.
    CancelSpawning();
    _spawnCancellationTokenSource = std::make_unique<eng::CancellationSource>();
    Spawn(_spawnCancellationTokenSource->Token()).Forget();
}

void ObjectSpawner::OnGameFinish(bool /*victory*/) {
    CancelSpawning();
    auto listed = _spawnedObjects;  // an enemy may report itself destroyed while it hears of the end
    for (auto& object : listed) {
        if (auto* alive = object.Get()) {
            if (auto found = FindEnemy(*alive); found.enemy) {
                found.enemy->OnGameFinish();
            }
        }
    }
}

void ObjectSpawner::OnGameRestart() {
    CancelSpawning();
    // The member is emptied before the loop, so a report that reaches Remove meanwhile cannot
    // erase from the vector being walked.
    auto listed = std::exchange(_spawnedObjects, {});
    for (auto& object : listed) {
        auto* alive = object.Get();
        if (alive == nullptr) {
            continue;
        }
        if (auto found = FindEnemy(*alive); found.enemy) {
            _enemyManager->UnregisterEnemy(found.enemy);
        }
        // Out of play at once: the destruction waits for the frame's end, and the steps before it must not see the
        // copy act on a level that is already back in its first layout.
        alive->SetActive(false);
        GetEngine().GetWorld().Destroy(*alive);
    }
}

void ObjectSpawner::CancelSpawning() {
    if (_spawnCancellationTokenSource) {
        _spawnCancellationTokenSource->Cancel();
    }
}

eng::Task<> ObjectSpawner::Spawn(eng::CancellationToken cancellation) {
    for (int i = 0; i < _spawnCount; ++i) {
        SpawnOne();
        // The wait follows each copy: a count of 3 with a delay of 2 makes copies at about 0, 2
        // and 4 seconds. A count of 0 makes none.
        co_await eng::Delay(static_cast<double>(_spawnDelay), eng::TimeMode::Scaled, cancellation);
    }
}

void ObjectSpawner::SpawnOne() {
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    auto copy = loader.Instantiate(_objectTemplate, *Object().GetScene());
    // Injection and placement both come before OnInitialize, so an enemy can use its services and
    // its spawn position there.
    _objectResolver->InjectHierarchy(*copy);
    copy->SetParent(&Object(), true);
    copy->GetTransform().SetPosition(_spawnPosition->GetTransform().Position());

    auto ref = eng::Ref<eng::GameObject>::To(*copy);
    if (auto found = FindEnemy(*copy); found.enemy) {
        found.enemy->OnInitialize();
        _enemyManager->RegisterEnemy(found.enemy);
        // The callback can outlive the spawner, so it holds a reference and checks it instead of
        // capturing `this`.
        auto self = eng::Ref<ObjectSpawner>::To(*this);
        found.enemy->OnDestroyed()
            .Subscribe([self, ref, enemy = found.enemy] {
                if (auto* spawner = self.Get()) {
                    spawner->Remove(ref, enemy);
                }
            })
            .AddTo(*found.component);
    }
    _spawnedObjects.push_back(ref);
    _onSpawned.OnNext(ref);
}

void ObjectSpawner::Remove(const eng::Ref<eng::GameObject>& object, const eng::Ref<IEnemy>& enemy) {
    std::erase_if(_spawnedObjects,
                  [&](const eng::Ref<eng::GameObject>& listed) { return listed.Raw() == object.Raw(); });
    _enemyManager->UnregisterEnemy(enemy);
    if (auto* alive = object.Get()) {
        GetEngine().GetWorld().Destroy(*alive);
    }
}

}  // namespace lv
