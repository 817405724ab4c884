#pragma once

#include <map>
#include <string>
#include <vector>

#include "drawing/drawing_fixture.h"
#include "drawing/physical_line.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/di/container_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "level/gameplay/basic_gameplay.h"
#include "level/gameplay/level_managers.h"
#include "level/gameplay/solution_hint.h"
#include "level/hints/level_hints.h"

namespace lv::testing {

/// Sets a component's authored fields by name, as a scene file would.
class Authored final : public eng::Fields {
public:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, eng::GameObject*, std::less<>> refs;

    void Value(std::string_view name, bool& value) override { Set(bools, name, value); }
    void Value(std::string_view name, int& value) override { Set(ints, name, value); }
    void Value(std::string_view name, float& value) override { Set(floats, name, value); }
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, eng::Vec2&) override {}
    void Value(std::string_view, eng::Vec3&) override {}
    void Value(std::string_view, eng::Color&) override {}
    void Value(std::string_view, eng::Rect&) override {}
    void Enum(std::string_view name, int& value, const std::vector<std::pair<int, std::string_view>>&) override {
        Set(ints, name, value);
    }
    void Reference(std::string_view name, eng::RefSlot slot) override {
        if (auto found = refs.find(name); found != refs.end()) {
            EXPECT_TRUE(slot.bind(*found->second)) << name;
        }
    }
    void Asset(std::string_view, eng::AssetSlot) override {}
    void ContentKey(std::string_view, std::string&) override {}
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    size_t BeginList(std::string_view) override { return static_cast<size_t>(-1); }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndList() override {}

private:
    template <class T>
    static void Set(const std::map<std::string, T, std::less<>>& values, std::string_view name, T& value) {
        if (auto found = values.find(name); found != values.end()) {
            value = found->second;
        }
    }
};

class FakeHints final : public ILevelHintService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<bool>& NeedsLevelDisplay() override { return display; }
    eng::ReactiveProperty<bool>& NeedsButton() override { return button; }
    void UnlockOnCurrentLevel() override {}
    eng::ReactiveProperty<bool> display{false};
    eng::ReactiveProperty<bool> button{false};
};

class FakeMusic final : public IMusicService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void SetMusicType(LevelMusicType type) override { types.push_back(type); }
    std::vector<LevelMusicType> types;
};

/// Writes every game event it receives, and whether it was injected, into a shared log.
class Follower final : public LevelObject, public IGameEventsHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    eng::Inject<IPlayerManager> players;
    void Inject(eng::Injector& injector) override { injector.Get(players); }
    void OnGameInitialize() override { log->push_back(name + " init"); }
    void OnGameStart() override { log->push_back(name + " start"); }
    void OnGameFinish(bool victory) override { log->push_back(name + (victory ? " won" : " lost")); }
    void OnGameRestart() override { log->push_back(name + " restart"); }
};

/// A cat that is hit on demand, raising its streams as the real one does.
class TestCat final : public LevelObject, public IPlayer {
public:
    const eng::IObservable<>& OnHit() const override { return _hit; }
    const eng::IObservable<>& OnDamaged() const override { return _damaged; }
    const eng::IObservable<>& OnStung() const override { return _stung; }
    eng::Transform& GetTransform() const override { return Component::GetTransform(); }
    void Attack() override {
        _hit.OnNext();
        _stung.OnNext();
    }
    void Damage() override {
        _hit.OnNext();
        _damaged.OnNext();
    }
    void LeaveArea() { _hit.OnNext(); }

private:
    eng::Subject<> _hit, _damaged, _stung;
};

/// A level scene on the drawing fixture: the capture, the line body with its bridge, a solution line of length 2
/// (allowance 6.4), a cat, two followers, the sleeping cat's sound and a scope with the scene's managers.
class GameplayTest : public DrawingTest {
protected:
    eng::Audio* audio = nullptr;
    eng::Ref<PhysicalLine> line;
    eng::Ref<SolutionHint> hint;
    eng::Ref<TestCat> cat;
    eng::Ref<Follower> follower;
    eng::Ref<eng::AudioSource> sleepSound;
    eng::Ref<BasicGameplay> gameplay;
    std::shared_ptr<FakeHints> hints = std::make_shared<FakeHints>();
    std::shared_ptr<FakeMusic> music = std::make_shared<FakeMusic>();
    std::shared_ptr<eng::Container> scope;
    std::vector<std::string> log;
    int wins = 0;
    int losses = 0;
    std::vector<eng::Subscription> subscriptions;
    Authored authored;

    void SetUp() override;
    void TearDown() override {
        subscriptions.clear();
        DrawingTest::TearDown();
        scope.reset();
    }
    /// Authors the level with `authored` and initialises it, as the level controller does after loading.
    void Initialize();
    /// A level object named `name` following the game.
    eng::Ref<Follower> AddFollower(const std::string& name);

    /// Presses at (-2, -1) and moves right in steps of 0.25; the k-th move leaves k + 1 points, and every move
    /// from the third on fixes a segment of 0.25.
    void Draw(int moves) {
        Press({kStartX, kY});
        for (int i = 1; i <= moves; ++i) {
            MoveTo({kStartX + 0.25f * static_cast<float>(i), kY});
        }
    }
    void ReleaseAt(int moves) { Release({kStartX + 0.25f * static_cast<float>(moves), kY}); }
    /// Draws a five-point stroke (two charged segments) and lets go: play starts.
    void StartGame() {
        Draw(4);
        ReleaseAt(4);
    }
    /// Runs frames for `seconds` of game time.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame();
        }
    }
    [[nodiscard]] float Ink() const { return gameplay->DrawingResourceRemaining().Value(); }
    [[nodiscard]] BasicGameplay::State GetState() const { return gameplay->CurrentState(); }

    static constexpr float kStartX = -2;
    static constexpr float kY = -1;
};

}  // namespace lv::testing
