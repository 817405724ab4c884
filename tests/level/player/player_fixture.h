#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/di/container_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "level/player/player.h"
#include "meta/audio/sound_service.h"
#include "meta/look/player_view_service.h"
#include "meta/look/test_young_mode_service.h"

namespace lv::testing {

/// A look whose selection the test changes.
class FakePlayerViewService final : public IPlayerViewService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    // Names and objects are independent: setting `hat` or `skin` notifies subscribers but leaves
    // `hatObject` and `skinObject` as they were. A test that needs both to agree should set the
    // object first, so that a subscriber reading it on the change sees the new one.
    eng::ReactiveProperty<std::string> hat{std::string{}};
    eng::ReactiveProperty<std::string> skin{std::string{"Default"}};
    std::shared_ptr<Hat> hatObject;
    std::shared_ptr<Skin> skinObject = std::make_shared<Skin>();

    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedHat() const override { return hat; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedSkin() const override { return skin; }
    [[nodiscard]] std::shared_ptr<const Hat> SelectedHatObject() const override { return hatObject; }
    [[nodiscard]] std::shared_ptr<const Skin> SelectedSkinObject() const override { return skinObject; }
    // The Select calls complete without changing anything; a look changes only through the fields
    // above.
    eng::Task<> SelectHat(std::string /*hat*/) override { return eng::CompletedTask(); }
    eng::Task<> SelectSkin(std::string /*skin*/) override { return eng::CompletedTask(); }
    eng::Task<> SetLastAvailable() override { return eng::CompletedTask(); }
};

class CountingSoundService final : public ISoundService {
public:
    // In order of playing, with repeats kept, so tests can check both count and order.
    std::vector<SoundType> played;
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void PlayOneShortSound(SoundType sound) override { played.push_back(sound); }
};

/// A headless engine with physics and tweens on a virtual clock, one fixed step per frame, and a cat: a dynamic
/// body with a box, on the layer the tests give it, its events written to `events` as "hit", "damaged", "stung".
class PlayerTest : public ::testing::Test {
protected:
    // Owned by the engine and not valid after TearDown.
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::GameObject> catObject;
    eng::Ref<Player> cat;
    std::vector<std::string> events;
    std::vector<eng::Subscription> subscriptions;

    void SetUp() override {
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        engine->AddModule<eng::Physics>();
        engine->AddModule<eng::Tweens>(*engine);
        scene = engine->GetWorld().CreateScene("test");
        catObject = Make("Cat");
        catObject->SetTag("Player");
        catObject->GetTransform().SetPosition({1, 2});
        catObject->AddComponent<eng::Rigidbody>();
        catObject->AddComponent<eng::BoxCollider>()->SetSize({1, 1});
        cat = catObject->AddComponent<Player>();
        // The handlers append to one list, so the order between different events can be checked
        // too.
        subscriptions.push_back(cat->OnHit().Subscribe([this] { events.emplace_back("hit"); }));
        subscriptions.push_back(cat->OnDamaged().Subscribe([this] { events.emplace_back("damaged"); }));
        subscriptions.push_back(cat->OnStung().Subscribe([this] { events.emplace_back("stung"); }));
        engine->RunFrame();
    }
    void TearDown() override {
        // The handlers are dropped while the engine still exists, so its shutdown cannot write to
        // `events`.
        subscriptions.clear();
        engine.reset();
    }

    std::shared_ptr<eng::GameObject> Make(const std::string& name, eng::GameObject* parent = nullptr) {
        return engine->GetWorld().CreateObject(name, *scene, parent);
    }
    /// A static trigger box with a tag.
    void Trigger(const std::string& tag, eng::Vec2 center, eng::Vec2 size) {
        // The tag also serves as the object's name. It gets no Rigidbody, which is what makes the
        // box static.
        auto area = Make(tag);
        area->SetTag(tag);
        area->GetTransform().SetPosition(center);
        auto box = area->AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(true);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(eng::Time::kFixedStep);
            engine->RunFrame();
        }
    }
    // Adding 0.5 before the cast rounds to the nearest whole step. Plain truncation would lose a
    // step whenever the division lands just below a whole number, as 24.999 would give 24 and not
    // 25.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / eng::Time::kFixedStep + 0.5)); }
};

}  // namespace lv::testing
