/*
 * Gives tests two level contexts to put in scenes and a gtest fixture that builds a temporary
 * content folder for them. SetUp makes the folder and its label table, a test writes scene files
 * and calls StartEngine, and then hands loader tasks to Finish, which runs frames until they end.
 * The label that WriteLevel puts into a scene file ends up in FakeLevel, and LoadedLevels reads it
 * back to tell which levels are in the world. The writing helpers and the engine share `_root`, so
 * TearDown drops the engine before it deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "level/core/level_context.h"

namespace lv::test {

/// A level context that a test drives by hand. Its `Initialize` finishes on the next frame.
class FakeLevel final : public eng::Component, public IMainLevelContext {
public:
    // Binds `_label` to the "label" property of the scene file, so a context can be recognised by
    // the text WriteLevel gave it.
    void Describe(eng::Fields& fields) override { fields.Add("label", _label); }

    // The star count goes back to 0 after the frame wait, not at the call, so stars set in between
    // are lost. `initialized` stays false until then.
    eng::Task<> Initialize() override {
        co_await eng::NextFrame();
        _stars.SetValue(0);
        initialized = true;
    }
    eng::Task<> ShowAsync() override { co_return; }
    eng::Task<> HideAsync() override { co_return; }
    void Restart() override { ++restarts; }
    [[nodiscard]] const eng::IObservable<>& OnLose() const override { return onLose; }
    [[nodiscard]] const eng::IObservable<>& OnWin() const override { return onWin; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override {
        return _ink;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return _stars; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return _timer; }
    [[nodiscard]] const std::string& LevelMessage() const override { return _label; }
    void SetHardMode() override {}

    void SetStars(int stars) { _stars.SetValue(stars); }
    // The star count changes before the event fires, so a handler that reads Stars() sees the
    // count of this win.
    void Win(int stars) {
        _stars.SetValue(stars);
        onWin.OnNext();
    }
    /// Whether the controller follows this context.
    [[nodiscard]] bool Followed() const { return onWin.HasObservers() && onLose.HasObservers(); }

    std::string _label;
    bool initialized = false;
    int restarts = 0;
    eng::Subject<> onWin;
    eng::Subject<> onLose;

private:
    eng::ReactiveProperty<float> _ink{1};
    eng::ReactiveProperty<int> _stars{0};
    eng::ReactiveProperty<int> _timer{0};
};

/// A level context that is not one of the main game.
class PlainLevel final : public eng::Component, public ILevelContext {
public:
    eng::Task<> Initialize() override { co_return; }
    eng::Task<> ShowAsync() override { co_return; }
    eng::Task<> HideAsync() override { co_return; }
    void Restart() override {}
    [[nodiscard]] const eng::IObservable<>& OnLose() const override { return _never; }
    [[nodiscard]] const eng::IObservable<>& OnWin() const override { return _never; }

private:
    // Serves as both the win and the lose event; nothing in this class raises it, so a PlainLevel
    // does not end by itself.
    eng::Subject<> _never;
};

/// A content folder of the test's own with level scenes under "levels/<roadmap>", each roadmap a label, and an
/// engine over it, started once the scenes are written.
class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six trailing X's and replaces them in place with a unique suffix,
        // hence the mutable string. Runs side by side get separate folders.
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "lunavessa-levels-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        std::filesystem::create_directories(_root / "config");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before an engine reads it.
        std::ofstream(_root / "config/labels.json") << R"({"Normal": ["levels/Normal"], "Space": ["levels/Space"],
            "Water": ["levels/Water"], "Jungle": ["levels/Jungle"]})";
    }
    void TearDown() override {
        _engine.reset();
        std::filesystem::remove_all(_root);
    }

    /// A level scene whose root carries a `FakeLevel` labelled "<roadmap> <file name>".
    void WriteLevel(const std::string& roadmap, const std::string& name, const std::string& type = "FakeLevel") {
        // An empty `type` leaves the component list empty, which makes a scene without a level
        // context. Other types get a bare component, and FakeLevel is replaced below by one with a
        // label: ("Water", "lvl01") is labelled "Water lvl01".
        std::string components = type.empty() ? "" : R"({"type": ")" + type + R"("})";
        if (type == "FakeLevel") {
            components = R"({"type": "FakeLevel", "label": ")" + roadmap + " " + name + R"("})";
        }
        WriteScene("levels/" + roadmap + "/" + name + ".json",
                   R"({"objects": [{"name": "Level", "components": [)" + components + "]}]}");
    }
    /// Levels "level_1" .. "level_<count>".
    void WriteLevels(const std::string& roadmap, int count) {
        for (int i = 1; i <= count; ++i) {
            WriteLevel(roadmap, "level_" + std::to_string(i));
        }
    }
    void WriteScene(const std::string& path, const std::string& json) {
        // An ofstream does not create folders, and without this the write would fail silently. An
        // existing file at the same path is overwritten.
        std::filesystem::create_directories((_root / path).parent_path());
        std::ofstream(_root / path) << json;
    }

    void StartEngine() {
        _engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>(), 7);
        _engine->AddModule<eng::Content>(_root);
        _engine->AddModule<eng::SceneLoader>(*_engine);
        // Scene files name components by these strings, so both must be registered before a level
        // scene is loaded.
        _engine->Components().Register<FakeLevel>("FakeLevel");
        _engine->Components().Register<PlainLevel>("PlainLevel");
    }

    template <class T>
    T Finish(eng::Task<T> task) {
        // The limit of 20 frames turns a task that hangs into a failed expectation instead of an
        // endless test. A task that is already complete runs no frame.
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) {
            _engine->RunFrame();
        }
        EXPECT_TRUE(task.IsCompleted());
        // Result rethrows the failure of the task; ErrorOf and the EXPECT_THROW checks depend on
        // it.
        return task.Result();
    }
    void Finish(eng::Task<> task) {
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i) {
            _engine->RunFrame();
        }
        EXPECT_TRUE(task.IsCompleted());
        task.Result();
    }
    /// The message of the task's failure.
    template <class T>
    std::string ErrorOf(eng::Task<T> task) {
        try {
            Finish(std::move(task));
        } catch (const std::exception& error) {
            return error.what();
        }
        // Matches no expected message, so a task that wrongly succeeds shows up in the comparison.
        return "(no error)";
    }

    /// The labels of the loaded level scenes.
    [[nodiscard]] std::vector<std::string> LoadedLevels() const {
        std::vector<std::string> labels;
        for (const auto& scene : _engine->GetWorld().Scenes()) {
            if (scene->IsUnloaded()) {
                continue;
            }
            for (const auto& level : scene->FindAll<FakeLevel>()) {
                labels.push_back(level->_label);
            }
            // A scene without a FakeLevel is listed by its key, such as "levels/Normal/level_2",
            // so that a leftover scene still shows up in the result.
            if (scene->FindAll<FakeLevel>().empty()) {
                labels.push_back(scene->Key());
            }
        }
        return labels;
    }

    std::filesystem::path _root;
    std::unique_ptr<eng::Engine> _engine;
};

}  // namespace lv::test
