/*
 * Builds the headless world that the enemy tests run in and steps it by hand. StartEngine must
 * come first: it fills the clock, physics, scene and scope that the other helpers use. Load turns
 * JSON into objects and injects them through the scope, so the components under test get the two
 * fake managers, while the test reads the same fakes through the fixture. Steps then moves the
 * virtual clock and runs frames, which makes time in a test depend on the step count and not on
 * the machine.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/random_help.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/device/display.h"
#include "engine/di/container.h"
#include "engine/di/container_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reactive/observable.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "level/core/enemy.h"
#include "level/core/player.h"
#include "level/enemies/enemy_components.h"
#include "level/enemies/object_spawner.h"

namespace lv::testing {

/// A cat that counts the attacks it takes.
class FakePlayer final : public eng::Component, public IPlayer {
public:
    // The three observables share one subject that this class never fires, so code under test can
    // subscribe but hears nothing.
    [[nodiscard]] const eng::IObservable<>& OnHit() const override { return _hit; }
    [[nodiscard]] const eng::IObservable<>& OnDamaged() const override { return _hit; }
    [[nodiscard]] const eng::IObservable<>& OnStung() const override { return _hit; }
    // Both bases offer GetTransform. The Component:: qualifier picks the component's version;
    // without it this override would call itself.
    [[nodiscard]] eng::Transform& GetTransform() const override { return Component::GetTransform(); }
    void Attack() override { ++attacks; }
    // Damage has no effect, so the cat survives and can be attacked again and again.
    void Damage() override {}
    int attacks = 0;

private:
    eng::Subject<> _hit;
};

// Keeps the players in the order they were registered. The same player registered twice is listed
// twice, and one UnregisterPlayer call removes both entries.
class FakePlayerManager final : public IPlayerManager {
public:
    void RegisterPlayer(eng::Ref<IPlayer> player) override { _players.push_back(std::move(player)); }
    [[nodiscard]] const std::vector<eng::Ref<IPlayer>>& GetPlayers() const override { return _players; }
    [[nodiscard]] eng::Ref<IPlayer> GetRandomPlayer() const override { return List::GetRandom(_players); }
    void UnregisterPlayer(const eng::Ref<IPlayer>& player) override {
        // Entries are matched by object address, so a player that isn't listed changes nothing.
        std::erase_if(_players, [&](auto& listed) { return listed.Raw() == player.Raw(); });
    }
    [[nodiscard]] const eng::IObservable<eng::Ref<IPlayer>>& OnPlayerDead() const override { return _dead; }

private:
    std::vector<eng::Ref<IPlayer>> _players;
    eng::Subject<eng::Ref<IPlayer>> _dead;
};

/// The live enemies, and how often one was unregistered.
class FakeEnemyManager final : public IEnemyManager {
public:
    void RegisterEnemy(eng::Ref<IEnemy> enemy) override { enemies.push_back(std::move(enemy)); }
    void UnregisterEnemy(const eng::Ref<IEnemy>& enemy) override {
        // Counts calls, not removals: an enemy that isn't in the list still raises the number,
        // which lets a test prove that no call was made.
        ++unregistered;
        std::erase_if(enemies, [&](auto& listed) { return listed.Raw() == enemy.Raw(); });
    }
    std::vector<eng::Ref<IEnemy>> enemies;
    int unregistered = 0;
};

/// A headless engine on a virtual clock with content, physics and the enemies' components, and a scene scope that
/// holds fake player and enemy managers. One frame is one physics step.
class EnemyTest : public ::testing::Test {
protected:
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    eng::Physics* physics = nullptr;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<FakePlayerManager> players = std::make_shared<FakePlayerManager>();
    std::shared_ptr<FakeEnemyManager> enemies = std::make_shared<FakeEnemyManager>();
    std::shared_ptr<eng::Container> scope;

    void StartEngine(const std::filesystem::path& contentRoot) {
        auto owned = std::make_unique<eng::VirtualClock>();
        // The raw pointer is taken before the move, because `owned` is null afterwards. The engine
        // owns the clock, so the pointer is good only until TearDown resets the engine.
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        auto& content = engine->AddModule<eng::Content>(contentRoot);
        auto& loader = engine->AddModule<eng::SceneLoader>(*engine);
        eng::DisplayOptions options;
        options.headless = true;
        auto& display = engine->AddModule<eng::Display>(options);
        physics = &engine->AddModule<eng::Physics>();
        physics->SetLayerName(4, "Line");
        physics->SetLayerName(5, "Player");
        physics->SetLayerName(6, "Enemy");
        // The resolver reads the layer names when it is called, so they are set above, before a
        // scene is loaded.
        loader.SetLayerResolver([this](std::string_view name) { return physics->LayerFromName(name); });
        eng::RegisterSpriteLoader(content, display);
        eng::RegisterRenderAssets(*engine);
        eng::RegisterPhysicsComponents(engine->Components());
        eng::RegisterRenderComponents(engine->Components());
        RegisterEnemyComponents(engine->Components());
        scene = engine->GetWorld().CreateScene("test");
        eng::ContainerBuilder builder(nullptr);
        // The scope and the fixture share ownership of both fakes, so their lists and counters can
        // still be read after the scope is reset.
        builder.RegisterInstance(players).As<IPlayerManager>();
        builder.RegisterInstance(enemies).As<IEnemyManager>();
        scope = builder.Build();
        engine->RunFrame();  // the first frame only starts the clock
    }
    void TearDown() override {
        scope.reset();
        engine.reset();
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(eng::Time::kFixedStep);
            engine->RunFrame();
        }
    }
    // Adding 0.5 before the cast rounds to the nearest whole step: a quotient of 29.9999 gives 30
    // steps, not 29.
    void Seconds(double seconds) { Steps(static_cast<int>(seconds / eng::Time::kFixedStep + 0.5)); }

    /// The first root object of a scene built from `json`, injected through the scope.
    std::shared_ptr<eng::GameObject> Load(const std::string& json) {
        auto loaded = engine->GetModule<eng::SceneLoader>().LoadFromText("test", json);
        // The text must contain at least one root. Further roots would not be injected, so the
        // tests put what they need below a single object.
        auto root = loaded->Roots().front();
        scope->InjectHierarchy(*root);
        return root;
    }
    /// A spawner of `templateKey` at the origin, its copies appearing at `at`.
    eng::Ref<ObjectSpawner> Spawner(const std::string& templateKey, int count, float delay, eng::Vec2 at = {1, 2}) {
        // Spawner("templates/probe", 3, 2) writes a spawnCount of 3, a spawnDelay of 2.000000 and
        // a child "At" at (1, 2), which spawnPosition refers to by name. The key goes in
        // unescaped, so it must not contain quotes.
        auto root =
            Load(R"({"objects": [{"name": "Spawner", "components": [{"type": "ObjectSpawner", "objectTemplate": ")" +
                 templateKey + R"(", "spawnCount": )" + std::to_string(count) + R"(, "spawnDelay": )" +
                 std::to_string(delay) + R"(, "spawnPosition": "At"}], "children": [{"name": "At", "position": [)" +
                 std::to_string(at.x) + ", " + std::to_string(at.y) + "]}]}]}");
        return root->GetComponent<ObjectSpawner>();
    }
    /// A cat tagged "Player" with a round static body, registered with the player manager.
    eng::Ref<FakePlayer> Cat(eng::Vec2 at, float radius = 0.5f) {
        auto cat = engine->GetWorld().CreateObject("Cat", *scene);
        cat->SetTag("Player");
        cat->GetTransform().SetPosition(at);
        cat->AddComponent<eng::CircleCollider>()->SetRadius(radius);
        auto player = cat->AddComponent<FakePlayer>();
        // The manager and the caller refer to the same component, so the test reads the very
        // counter that an attack raises.
        players->RegisterPlayer(player);
        return player;
    }
};

}  // namespace lv::testing
