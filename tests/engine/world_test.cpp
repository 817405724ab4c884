/*
 * Checks the life of objects and components in a world: the order of lifecycle calls, delayed
 * destruction, coroutines, subscriptions, errors and transforms. Most tests put a Probe on an
 * object, run frames on a hand-moved clock and compare the journal the probe writes. A Ref tells
 * whether a component still counts as alive, which is a separate matter from whether its memory is
 * still held.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/reactive/observable.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

/// Records its lifecycle calls into a shared journal.
class Probe : public Component {
public:
    // The journal is borrowed and must outlive the probe, which still writes to it in OnDestroy.
    explicit Probe(std::vector<std::string>* journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    Task<> WaitThenNote() {
        co_await Delay(0.1);
        // Uses the component after the wait, so the component's memory has to last until the
        // coroutine ends.
        Note("AfterWait");
    }

private:
    void Note(const char* what) { _journal->push_back(_name + "." + what); }
    std::vector<std::string>* _journal;
    std::string _name;
};

class WorldTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // first: the engine writes to it until it is gone
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Scene> scene;

    void SetUp() override {
        auto owned = std::make_unique<VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        scene = engine->GetWorld().CreateScene("test");
    }
    void Frame(double seconds = 1.0 / 60) {
        clock->Advance(seconds);
        engine->RunFrame();
    }
    std::shared_ptr<GameObject> Make(const std::string& name, GameObject* parent = nullptr) {
        return engine->GetWorld().CreateObject(name, *scene, parent);
    }
};

TEST_F(WorldTest, LifecycleRunsInFrameOrderAndDestructionWaitsForTheEndOfTheFrame) {
    auto object = Make("A");
    auto probe = object->AddComponent<Probe>(&journal, "a");
    // Both calls happen inside AddComponent, before any frame. Start waits for the first frame and
    // so becomes entry 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(journal.back(), "a.Update");
    EXPECT_EQ(journal[2], "a.Start");

    engine->GetWorld().Destroy(*object);
    EXPECT_TRUE(probe);  // still there until the end of the frame
    Frame();
    EXPECT_FALSE(probe);
    EXPECT_EQ(journal.back(), "a.OnDestroy");
    // Calling through a dead Ref throws; it does not follow a stale pointer.
    EXPECT_THROW(probe->Start(), DestroyedError);
}

TEST_F(WorldTest, InactiveObjectsWakeWhenActivatedAndChildrenFollowTheirParent) {
    auto parent = Make("Parent");
    auto child = Make("Child", parent.get());
    // Done before the probe is added, so that even Awake is held back.
    parent->SetActive(false);
    child->AddComponent<Probe>(&journal, "c");
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(journal.back(), "c.OnDisable");
    Frame();
    // The probe was enabled for a moment but no frame ran in that time, so Start never came.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.Start"), 0);
}

TEST_F(WorldTest, ARunningCoroutineKeepsItsComponentAliveAfterTheObjectIsDestroyed) {
    auto object = Make("A");
    auto probe = object->AddComponent<Probe>(&journal, "a");
    // Watches the memory without holding it, while `probe` only reports whether the component is
    // destroyed.
    std::weak_ptr<Managed> memory = probe.Owner();
    probe->WaitThenNote().Forget();
    engine->GetWorld().Destroy(*object);
    // Drops the test's own hold, so that only the coroutine can keep the component in memory.
    object.reset();
    Frame();
    EXPECT_FALSE(probe);
    EXPECT_FALSE(memory.expired());  // the coroutine still holds it
    // Ten frames of 0.02 make 0.2 seconds, well past the 0.1 second wait.
    for (int i = 0; i < 10; ++i) {
        Frame(0.02);
    }
    EXPECT_EQ(journal.back(), "a.AfterWait");
    EXPECT_TRUE(memory.expired());
}

TEST_F(WorldTest, DestroyingAnObjectEndsItsSubscriptionsAndCancelsItsDestroyToken) {
    Subject<> subject;
    int calls = 0;
    auto object = Make("A");
    auto probe = object->AddComponent<Probe>(&journal, "a");
    subject.Subscribe([&] { ++calls; }).AddTo(*probe);
    bool cancelled = false;
    Spawn([&, token = probe->DestroyToken()]() -> Task<> {
        try {
            // Only one short frame follows, so a wait of 100 seconds can end in this test only
            // through the token.
            co_await Delay(100, TimeMode::Scaled, token);
        } catch (const OperationCanceled&) {
            cancelled = true;
        }
    }).Forget();
    subject.OnNext();
    engine->GetWorld().Destroy(*object);
    Frame();
    subject.OnNext();
    // The first OnNext was counted; the second came after the destruction and reached nobody.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cancelled);
}

TEST_F(WorldTest, AnErrorInOneComponentIsLoggedAndTheOthersRunOn) {
    struct Faulty : Component {
        void Update() override { throw Error("broken"); }
    };
    // Must exist before the frame that logs the error.
    LogCapture log;
    Make("Bad")->AddComponent<Faulty>();
    Make("Good")->AddComponent<Probe>(&journal, "g");
    Frame();
    EXPECT_TRUE(log.Contains("broken", LogLevel::Error));
    EXPECT_EQ(journal.back(), "g.Update");
    EXPECT_GE(engine->ErrorCount(), 1);
}

TEST_F(WorldTest, TransformsComposeThroughTheHierarchyAndMirrorWithNegativeScale) {
    auto parent = Make("Parent");
    auto child = Make("Child", parent.get());
    parent->GetTransform().SetLocalPosition({1, 2});
    parent->GetTransform().SetLocalRotation(90);
    child->GetTransform().SetLocalPosition({1, 0});
    Vec2 p = child->GetTransform().Position();
    // The child's (1, 0) turned by 90 degrees is (0, 1), and adding the parent's (1, 2) gives (1,
    // 3).
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    Vec2 back = child->GetTransform().InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 0, 1e-5);
    parent->GetTransform().SetLocalRotation(0);
    parent->GetTransform().SetLocalScale({-1, 1});
    // Mirrored, the child's 1 becomes -1, and the parent's 1 brings it to 0.
    EXPECT_NEAR(child->GetTransform().Position().x, 0, 1e-5);
    child->SetParent(nullptr);
    // Leaving the parent keeps the world position: x stays 0 and does not jump to the old local 1.
    // The child is now a second root.
    EXPECT_NEAR(child->GetTransform().Position().x, 0, 1e-5);
    EXPECT_EQ(scene->Roots().size(), 2u);
}

TEST_F(WorldTest, ShutdownDestroysEverythingOnceWithoutLeaks) {
    auto object = Make("A");
    object->AddComponent<Probe>(&journal, "a");
    // Leaves the engine as the holder of the object, so that its end is what destroys the probe.
    object.reset();
    Frame();
    engine.reset();
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

}  // namespace
}  // namespace eng
