/*
 * Checks that a scene cache loads a scene once, shares it until release, and reports scenes it
 * cannot use. The fixture writes small scene files to a temporary folder and starts a real engine
 * with the content and scene loader modules. Cache calls return tasks that need engine frames to
 * progress, so tests pass them to Finish, which runs frames and then takes the result or lets the
 * error out. The counter `loads` rises through the cache's load action and shows how often a scene
 * was really loaded.
 */
#include "core/scenes/scene_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"

namespace lv {
namespace {

// The common base that the cache is instantiated with. The controllers below derive from it and
// from eng::Component, so a scene file can create them and the cache can hand them to its load
// action.
class IScreenLike {
public:
    virtual ~IScreenLike() = default;
};
class HomeLike final : public eng::Component, public IScreenLike {};
class ShopLike final : public eng::Component, public IScreenLike {};

class SceneCacheTest : public ::testing::Test {
protected:
    // Contains the test's name, so tests running at the same time in separate processes do not
    // share a folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("lv-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<eng::Engine> engine;
    SceneCache<IScreenLike> cache;
    int loads = 0;

    void SetUp() override {
        // The name is the same on each run, so files from a run that was broken off could still be
        // there.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes/home.json")
            << R"({"objects": [{"name": "Home", "components": [{"type": "Home"}]}]})";
        // Two objects at the top level with the same controller, which leaves open which one is
        // meant.
        std::ofstream(root / "scenes/twice.json")
            << R"({"objects": [{"components": [{"type": "Home"}]}, {"components": [{"type": "Home"}]}]})";
        // The controller sits on a child object, while the cache is expected to look only at
        // top-level ones.
        std::ofstream(root / "scenes/nested.json")
            << R"({"objects": [{"children": [{"components": [{"type": "Home"}]}]}]})";
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        engine->AddModule<eng::Content>(root);
        engine->AddModule<eng::SceneLoader>(*engine);
        // "Home" has to match the type written in the scene files above.
        engine->Components().Register<HomeLike>("Home");
        engine->Components().Register<ShopLike>("Shop");
        // Set on this cache only; `pinned` and `nested` in the tests have no action and do not
        // count towards `loads`.
        cache.SetOnLoadAction([this](IScreenLike&) -> eng::Task<> {
            ++loads;
            co_return;
        });
    }
    void TearDown() override {
        // Ends the engine before the folder that its content module was given disappears.
        engine.reset();
        std::filesystem::remove_all(root);
    }
    template <class T>
    T Finish(eng::Task<T> task) {
        // Ten frames at most, so a task that never completes cannot hang the loop. A task that is
        // already complete runs none.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            engine->RunFrame();
        }
        // Also rethrows the error of a failed task, which ErrorOf and the EXPECT_THROW below
        // depend on.
        return task.Result();
    }
    void Finish(eng::Task<> task) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            engine->RunFrame();
        }
        task.Result();
    }
    std::string ErrorOf(eng::Task<eng::Ref<HomeLike>> task) {
        try {
            Finish(std::move(task));
        } catch (const std::exception& e) {
            return e.what();
        }
        // Returned when nothing was thrown, so a failed comparison prints this text beside the
        // expected message.
        return "no error";
    }
};

TEST_F(SceneCacheTest, LoadsOncePerGetUntilReleasedAndPinnedScenesStay) {
    cache.RegisterScene<HomeLike>({"scenes/home"});
    auto first = Finish(cache.GetSceneController<HomeLike>());
    auto second = Finish(cache.GetSceneController<HomeLike>());
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(loads, 1);
    // One release ends the scene even though it was requested twice: the cache does not count its
    // users. The references already handed out turn empty.
    Finish(cache.ReleaseScene<HomeLike>());
    EXPECT_FALSE(first);
    auto third = Finish(cache.GetSceneController<HomeLike>());
    EXPECT_EQ(loads, 2);
    // Not compared with `first`, which is empty by now.
    EXPECT_NE(third.Get(), nullptr);

    SceneCache<IScreenLike> pinned;
    pinned.RegisterScene<HomeLike>({"scenes/home"});
    Finish(pinned.LoadAndMakeNonUnloadable<HomeLike>());
    Finish(pinned.ReleaseScene<HomeLike>());
    // The release completes without an error but leaves a scene that was loaded this way in place.
    EXPECT_TRUE(pinned.IsLoaded<HomeLike>());
}

TEST_F(SceneCacheTest, TwoGetsDuringOneLoadShareTheScene) {
    cache.RegisterScene<HomeLike>({"scenes/home"});
    auto a = cache.GetSceneController<HomeLike>();
    // Requested before any frame has run for the first task, so the cache must join the load in
    // progress instead of starting another.
    auto b = cache.GetSceneController<HomeLike>();
    EXPECT_EQ(Finish(std::move(a)).Get(), Finish(std::move(b)).Get());
    EXPECT_EQ(loads, 1);
}

TEST_F(SceneCacheTest, FailuresNameTheTypeAndRecordNothing) {
    cache.RegisterScene<HomeLike>({"scenes/twice"});
    EXPECT_EQ(ErrorOf(cache.GetSceneController<HomeLike>()), "Found multiple instances of type HomeLike");
    // A failed load must not leave an entry behind that looks like a loaded scene.
    EXPECT_FALSE(cache.IsLoaded<HomeLike>());
    // A second cache is needed because HomeLike is already registered in the first, and
    // registering it again throws, as shown below.
    SceneCache<IScreenLike> nested;
    nested.RegisterScene<HomeLike>({"scenes/nested"});
    try {
        Finish(nested.GetSceneController<HomeLike>());
        FAIL();
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "Can't find instance of type HomeLike");
    }
    try {
        cache.RegisterScene<HomeLike>({"scenes/home"});
        // Returns from the test rather than throwing, so the handler below cannot swallow it.
        FAIL();
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "Scene HomeLike is already registered");
    }
    // ShopLike is known to the engine's components but was never registered as a scene with this
    // cache.
    EXPECT_THROW(Finish(cache.GetSceneController<ShopLike>()), std::out_of_range);
    Finish(cache.ReleaseScene<ShopLike>());  // not loaded: nothing happens
}

}  // namespace
}  // namespace lv
