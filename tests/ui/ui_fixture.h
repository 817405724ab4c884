/*
 * Gives interface tests a running engine without a window, whose time moves only when a test says
 * so. A test writes its files, calls `Start`, loads a scene from text and then steps frames with
 * `Frame`, `Play` or `Finish`. The clock, the engine and the content folder are shared by these
 * helpers, and `TearDown` releases the engine before it deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/device/display.h"
#include "engine/device/input.h"
#include "engine/locale/localization.h"
#include "engine/render/graphics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/ui_system.h"
#include "engine/widgets/widget_components.h"
#include "ui/ui_components.h"

namespace lv::test {

/// A headless engine over a content folder of the test's own, with the interface, tweens, texts and the
/// interface's components; files are written before `Start`.
class UiTest : public ::testing::Test {
protected:
    // Suite and test name make the folder the test's own, so different tests can run side by side
    // in separate processes.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("lv-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Borrowed from the engine, which owns the clock: null before `Start` and not to be used after
    // `engine` is reset.
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        // Clears what an interrupted earlier run may have left behind.
        std::filesystem::remove_all(root);
        Write("config/labels.json", "{}");
        Write("animations/fade.json", R"({"kind": "Fade", "showDuration": 0.3, "hideDuration": 0.3})");
        Write("animations/scale.json", R"({"kind": "Scale", "hideScale": 0.5})");
        Write("animations/orders.json", R"({"backgroundSortingOrder": 1, "foregroundSortingOrder": 5})");
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(root);
    }
    // Creates missing folders and replaces an existing file. The temporary stream closes at the
    // end of the statement, so the text is on disk on return.
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
    virtual void RegisterComponents(eng::ComponentRegistry& /*registry*/) {}

    // Modules are added in the order of their needs: input and graphics take the display, and the
    // interface takes both. The test's own components are registered last, before any scene can be
    // loaded.
    void Start() {
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        auto& content = engine->AddModule<eng::Content>(root);
        engine->AddModule<eng::SceneLoader>(*engine);
        eng::DisplayOptions options;
        options.headless = true;
        auto& display = engine->AddModule<eng::Display>(options);
        auto& input = engine->AddModule<eng::Input>(display);
        engine->AddModule<eng::Tweens>(*engine);
        auto& graphics = engine->AddModule<eng::Graphics>(display);
        engine->AddModule<eng::UiSystem>(graphics, input);
        engine->AddModule<eng::Localization>(content, "en");
        eng::RegisterWidgetComponents(engine->Components());
        RegisterUiComponents(*engine);
        RegisterComponents(engine->Components());
    }
    std::shared_ptr<eng::Scene> Load(const std::string& json) {
        return engine->GetModule<eng::SceneLoader>().LoadFromText("test", json);
    }
    void Frame(double seconds = 1.0 / 60) {
        // The clock moves first, so the frame sees the new time.
        clock->Advance(seconds);
        engine->RunFrame();
    }
    /// Plays frames for `seconds` of real time.
    void Play(double seconds) {
        // Rounds up to whole frames: `Play(0.01)` still runs one frame of 1/60 s, and `Play(0)`
        // runs none.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame();
        }
    }
    template <class T>
    void Finish(const eng::Task<T>& task, int frames = 200) {
        // The limit keeps a task that never ends from hanging the test: 200 frames are about 3.3 s
        // of virtual time.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            Frame();
        }
        // On failure this leaves `Finish` alone, not the calling test, and so skips `Result` for a
        // task that has none yet. For a completed task, `Result` lets its exception out into the
        // test.
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }
    template <class T>
    static std::string ErrorOf(const eng::Task<T>& task) {
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }
};

}  // namespace lv::test
