/*
 * Loads one small scene from text and checks how an installer behaves with and without a parent
 * scope. The screen object asks for a greeting, so the text it ends up with shows which
 * registration served it, while a global counter shows whether the installer's entry point ran.
 * The parent override in force when Load runs decides the outcome, so a test that wants a parent
 * has to set it first.
 */
#include "core/scopes/scene_installer.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/di/entry_point.h"

namespace lv {
namespace {

class IGreeting {
public:
    virtual ~IGreeting() = default;
    virtual std::string Text() const = 0;
};
class RealGreeting final : public IGreeting {
public:
    std::string Text() const override { return "real"; }
};
class TestGreeting final : public IGreeting {
public:
    std::string Text() const override { return "substitute"; }
};

/// Stands for a scene's root object: it records what it was injected with.
class Screen final : public eng::Component {
public:
    void Inject(eng::Injector& injector) override { injector.Get(_greeting); }
    eng::Inject<IGreeting> _greeting;
};

int g_entryPointStarts = 0;  // only written by the test's own entry point
class StandAloneStart final : public eng::IStartable {
public:
    void Start() override { ++g_entryPointStarts; }
};

class SampleInstaller final : public SceneInstaller {
public:
    void Describe(eng::Fields& fields) override {
        // The scene text also sets testModeObjects, which is not added here, so it reaches the
        // installer through the base call.
        SceneInstaller::Describe(fields);
        fields.Add("screen", _screen);
    }

protected:
    // Used when the scene is opened with no parent. Under a parent neither line takes effect: the
    // counter stays 0 and the greeting comes from the parent.
    void TestModeInstall(eng::ContainerBuilder& builder) override {
        builder.Register<TestGreeting>().As<IGreeting>();
        builder.RegisterEntryPoint<StandAloneStart>();
    }
    // Fills _greeting on the screen; the tests read it straight after Load, with no frame in
    // between.
    void Initialize() override { InjectHierarchy(_screen); }

private:
    eng::Ref<eng::GameObject> _screen;
};

class SceneInstallerTest : public ::testing::Test {
protected:
    test::TempFolder folder{"lv-scopes-test"};
    std::filesystem::path root = folder.Path();
    std::unique_ptr<eng::Engine> engine;
    void SetUp() override {
        std::filesystem::create_directories(root / "config");
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        engine->AddModule<eng::Content>(root);
        engine->AddModule<eng::SceneLoader>(*engine);
        engine->Components().Register<SampleInstaller>("SampleInstaller");
        engine->Components().Register<Screen>("Screen");
        // The counter is a global and outlives each engine, so a start counted in one test would
        // otherwise show up in the next.
        g_entryPointStarts = 0;
    }
    void TearDown() override { engine.reset(); }
    std::shared_ptr<eng::Scene> Load() {
        return engine->GetModule<eng::SceneLoader>().LoadFromText("scenes/sample", R"({"objects": [
            {"name": "Scope", "components": [{"type": "SampleInstaller", "screen": "Screen",
                                              "testModeObjects": "TestOnly"}]},
            {"name": "Screen", "components": [{"type": "Screen"}]},
            {"name": "TestOnly"}]})");
    }
};

TEST_F(SceneInstallerTest, OpenedAloneItRegistersSubstitutesStartsItsEntryPointAndBecomesTheParent) {
    auto scene = Load();
    auto screen = scene->Find("Screen")->GetComponent<Screen>();
    EXPECT_EQ(screen->_greeting->Text(), "substitute");
    EXPECT_TRUE(scene->Find("TestOnly")->ActiveSelf());
    EXPECT_EQ(g_entryPointStarts, 1);
    auto scope = scene->Find("Scope")->GetComponent<SampleInstaller>();
    EXPECT_TRUE(scope->IsTestMode());
    EXPECT_EQ(eng::Container::OverriddenParent(), scope->Container());
    // The override is static state. It has to be gone after the unload and one frame, or a scene
    // loaded later would find a parent that belongs to a closed scene.
    engine->GetWorld().UnloadScene(scene);
    engine->RunFrame();
    EXPECT_EQ(eng::Container::OverriddenParent(), nullptr);
}

TEST_F(SceneInstallerTest, UnderARootScopeItRegistersNothingOfItsOwnAndHidesTestObjects) {
    eng::ContainerBuilder rootBuilder(nullptr);
    rootBuilder.Register<RealGreeting>().As<IGreeting>();
    auto rootScope = rootBuilder.Build();
    // Set before Load, because the installer settles its mode while the scene is loading.
    auto override = rootScope->OverrideParent();
    auto scene = Load();
    EXPECT_EQ(scene->Find("Screen")->GetComponent<Screen>()->_greeting->Text(), "real");
    EXPECT_FALSE(scene->Find("TestOnly")->ActiveSelf());
    EXPECT_EQ(g_entryPointStarts, 0);
    EXPECT_FALSE(scene->Find("Scope")->GetComponent<SampleInstaller>()->IsTestMode());
}

}  // namespace
}  // namespace lv
