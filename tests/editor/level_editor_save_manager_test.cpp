/*
 * Runs the store of the user's own levels over a real SaveService, with the editor scene replaced
 * by fakes. A save takes settings, objects, hint and picture from FakeContext, which the store
 * reaches through FakeController, puts them into the selected level or a new one, and writes the
 * list under "MyLevels". The fixture's Start builds a new store over the same service, so a second
 * call shows what outlives a restart. Outcomes are read from the store's list and selection, from
 * the stored record or raw bytes, and from _updated, which counts the announcements.
 */
#include "editor/level_editor_save_manager_impl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/saves/save_test_folder.h"
#include "editor/level_editor_save_load.h"
#include "engine/core/errors.h"
#include "engine/di/container_builder.h"

namespace lv {
namespace {

/// The editor scene's level as the store sees it: settings, placed objects, a hint and a preview that can be
/// made to fail.
class FakeContext final : public ILevelEditorContext,
                          public ILevelSettings,
                          public ILevelScreenCapture,
                          public eng::Managed {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    // One object plays the context, its settings and the screen capture, so a test changes what
    // the next save sees through _context alone.
    ILevelSettings& Settings() override { return *this; }
    ILevelScreenCapture& LevelScreenCapture() override { return *this; }
    std::vector<SaveableObjectData> GetSaveableObjects() override { return objects; }
    std::vector<SaveableLandscapeData> GetSaveableLandscapes() override { return {}; }
    std::vector<eng::Vec2> GetHintPoints() override { return hint; }
    // The last line reaches a saved level only if this runs before GetHintPoints is read, which is
    // what Save(true) checks.
    void SaveLastLine() override { hint = lastLine; }

    const eng::IReadOnlyReactiveProperty<LevelEnvironmentType>& Environment() const override { return environment; }
    const eng::IReadOnlyReactiveProperty<float>& OrthoSize() const override { return orthoSize; }
    const eng::IReadOnlyReactiveProperty<bool>& WaterEnabled() const override { return water; }
    const eng::IReadOnlyReactiveProperty<std::string>& LevelName() const override { return name; }
    void SetEnvironment(LevelEnvironmentType value) override { environment.SetValue(value); }
    void SetOrthoSize(float value) override { orthoSize.SetValue(value); }
    void SetWaterEnabled(bool value) override { water.SetValue(value); }
    void SetLevelName(std::string value) override { name.SetValue(std::move(value)); }

    eng::Task<std::vector<uint8_t>> CaptureScreenshot() override {
        // The co_return below makes this a coroutine, so the error is handed to the task's promise
        // instead of leaving the call as an ordinary throw.
        if (captureFails) {
            throw eng::Error("no frame to capture");
        }
        co_return picture;
    }

    eng::ReactiveProperty<LevelEnvironmentType> environment{LevelEnvironmentType::Space};
    eng::ReactiveProperty<float> orthoSize{8.5f};
    eng::ReactiveProperty<bool> water{true};
    eng::ReactiveProperty<std::string> name{"Bees at dawn"};
    std::vector<SaveableObjectData> objects{SaveableObjectData::Create(3, 1.5f, -2, 90)};
    std::vector<eng::Vec2> hint;
    std::vector<eng::Vec2> lastLine{{0, 0}, {1, 2}};
    std::vector<uint8_t> picture{0xFF, 0xD8, 0x01};
    bool captureFails = false;
};

class FakeController final : public ILevelEditorController {
public:
    eng::Task<> LoadEditor() override { return eng::CompletedTask(); }
    eng::Task<> UnloadEditor() override { return eng::CompletedTask(); }
    eng::Ref<ILevelEditorContext> CurrentContext() const override { return context; }
    // Null stands for an editor that is not loaded.
    eng::Ref<ILevelEditorContext> context;
};

class LevelEditorSaveManagerTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        // The base goes first because the service is built over its _data folder, and the context
        // is in place before Start makes the first store.
        SaveTestFolder::SetUp();
        _saveService = std::make_shared<SaveService>(_data);
        _controller->context = eng::Ref<ILevelEditorContext>(_context);
        _store = Start();
    }
    void TearDown() override {
        // The subscription goes first, since its callback writes to _updated through this. The
        // containers follow, before the base class tears down its own part.
        _updates.Dispose();
        _scopes.clear();
        SaveTestFolder::TearDown();
    }

    /// A store as the root scope makes it, initialised; each call is a new start of the game.
    std::shared_ptr<LevelEditorSaveManager> Start() {
        eng::ContainerBuilder builder(nullptr);
        // The controller and the save service are registered as existing instances and so are
        // shared by all starts; the store is what a start makes anew.
        builder.RegisterInstance(_controller).As<ILevelEditorController>();
        builder.RegisterInstance(_saveService).As<ISaveService>();
        builder.Register<LevelEditorSaveManager>().As<ILevelEditorSaveManager, ISaveReloadHandler>().AsSelf();
        // The container is kept in _scopes, so a store from an earlier Start does not lose its
        // container when a test starts again.
        auto store = _scopes.emplace_back(builder.Build())->Resolve<LevelEditorSaveManager>();
        Finish(store->InitializeAsync());
        // Counting begins after the initial load, so nothing announced while loading is included.
        // After a further Start, _updates holds the subscription to the newest store.
        _updated = 0;
        _updates = store->OnLevelsListUpdated().Subscribe([this] { ++_updated; });
        return store;
    }
    template <class T>
    static T Finish(eng::Task<T> task) {
        // No loop runs here to drive a task on, so the work must be complete by the time the call
        // returns. Result then hands over the value or throws the stored error.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    static void Finish(eng::Task<> task) {
        EXPECT_TRUE(task.IsCompleted());
        // Called for its error alone: without it a failed task would pass as finished.
        task.Result();
    }
    bool Save(bool saveLastLine = false) { return Finish(_store->SaveCurrentLevel(saveLastLine)); }
    /// The names in the file, read by a new start of the game.
    std::vector<std::string> StoredNames() {
        LevelEditorSaveManager::AllLevelsContainer record;
        // Loads through _saveService and not through _store, so the names come from the stored
        // record. With nothing saved the record stays empty and so does the result.
        if (_saveService->HasSaved("MyLevels")) {
            record = _saveService->Load<LevelEditorSaveManager::AllLevelsContainer>("MyLevels");
        }
        std::vector<std::string> names;
        for (const auto& level : record.Levels) {
            names.push_back(level.Name());
        }
        return names;
    }
    // The base class must be named in the call, because this method hides the inherited one that
    // takes a path.
    std::vector<uint8_t> FileBytes() const { return SaveTestFolder::FileBytes(_saves / "MyLevels"); }

    std::shared_ptr<SaveService> _saveService;
    std::shared_ptr<FakeContext> _context = std::make_shared<FakeContext>();
    std::shared_ptr<FakeController> _controller = std::make_shared<FakeController>();
    std::vector<std::shared_ptr<eng::Container>> _scopes;
    std::shared_ptr<LevelEditorSaveManager> _store;
    eng::Subscription _updates;
    // Announcements since the last reset; tests set it to 0 just before the step they measure.
    int _updated = 0;
};

TEST_F(LevelEditorSaveManagerTest, ANewLevelIsAddedSelectedAndStoredWholeThenRewrittenInPlace) {
    EXPECT_FALSE(_store->SelectedLevel());
    // No selection gives nullopt, while a selected level that was never published gives an empty
    // string, checked further down. Callers can tell the two apart.
    EXPECT_EQ(_store->GetCurrentId(), std::nullopt);
    EXPECT_EQ(_store->GetCurrentContainer(), std::nullopt);

    ASSERT_TRUE(Save(true));
    auto level = _store->SelectedLevel();
    ASSERT_TRUE(level);
    ASSERT_EQ(_store->SavedLevels(), SavedLevelList{level});
    EXPECT_EQ(_updated, 1);
    EXPECT_EQ(_store->GetCurrentId(), std::string()) << "an unpublished level has an empty id";
    EXPECT_EQ(level->Image(), _context->picture);
    auto built = _store->GetCurrentContainer();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->EnvironmentType(), LevelEnvironmentType::Space);
    EXPECT_EQ(built->CameraOrthoSize(), 8.5f);
    EXPECT_TRUE(built->WaterEnabled());
    EXPECT_EQ(built->SaveableObjects(), _context->objects);
    EXPECT_EQ(built->SaveableHint().Points(), _context->lastLine) << "the last test line became the hint";

    _context->SetLevelName("Bees at dusk");
    // The level saved before is still selected, so this save updates that same object and the list
    // stays at one entry. That is why level can be compared with the reread copy below.
    ASSERT_TRUE(Save());
    EXPECT_EQ(_store->SavedLevels().size(), 1u);
    EXPECT_EQ(_updated, 2);

    // Another start of the game reads the level back, whole; the selection is not kept across starts.
    auto next = Start();
    ASSERT_EQ(next->SavedLevels().size(), 1u);
    const auto& read = *next->SavedLevels()[0];
    EXPECT_EQ(read.Name(), "Bees at dusk");
    EXPECT_EQ(read.Data(), level->Data());
    EXPECT_EQ(read.Image(), level->Image());
    EXPECT_FALSE(next->SelectedLevel());
}

TEST_F(LevelEditorSaveManagerTest, ASaveThatCannotEncodeOrPictureTheLevelWritesNothingAndAnnouncesNothing) {
    ASSERT_TRUE(Save());
    auto kept = _store->SelectedLevel();
    auto before = FileBytes();
    struct Case {
        const char* what;
        bool tooLarge;
        bool captureFails;
    };
    for (auto test : {Case{"too large", true, false}, Case{"capture fails", false, true}}) {
        SCOPED_TRACE(test.what);
        // An object takes 16 bytes, so kMaxLevelBytes / 16 of them fill the limit alone and the 24
        // fixed bytes push the level over it. The other case goes back to one object, leaving the
        // capture as the sole cause of failure.
        _context->objects.assign(test.tooLarge ? LevelEditorSaveLoad::kMaxLevelBytes / 16 : 1,
                                 SaveableObjectData::Create(1, 0, 0, 0));
        _context->captureFails = test.captureFails;
        _updated = 0;

        // The selected own level stays as it is in the list.
        _store->SelectLevel(kept);
        EXPECT_FALSE(Save());
        EXPECT_EQ(_store->SavedLevels(), SavedLevelList{kept});
        EXPECT_EQ(_store->SelectedLevel(), kept);

        // A new level whose first save fails is dropped, so no level without data is ever offered.
        _store->SelectSnapshotLevel();
        EXPECT_FALSE(Save());
        EXPECT_EQ(_store->SavedLevels(), SavedLevelList{kept});
        EXPECT_FALSE(_store->SelectedLevel());

        EXPECT_EQ(FileBytes(), before);
        // Covers both failed saves of the case, as the counter was reset before the first.
        EXPECT_EQ(_updated, 0);
    }
}

TEST_F(LevelEditorSaveManagerTest, WithoutTheEditorLoadedASaveFailsAndChangesNothing) {
    _controller->context = nullptr;
    EXPECT_FALSE(Save());
    EXPECT_TRUE(_store->SavedLevels().empty());
    EXPECT_FALSE(_store->SelectedLevel());
    // A refused save must not leave even an empty record behind.
    EXPECT_FALSE(_saveService->HasSaved("MyLevels"));
}

TEST_F(LevelEditorSaveManagerTest, AReloadTakesTheCloudsLevelsAndTheNextSavePutsTheSelectedLevelBack) {
    ASSERT_TRUE(Save());
    auto selected = _store->SelectedLevel();

    // The cloud copy brings this device's list as another device left it: one other level.
    LevelEditorSaveManager::AllLevelsContainer cloud;
    cloud.Levels.emplace_back().SetName("From the tablet");
    // Written past the store, so until ReloadSave the list in memory and the stored record differ.
    _saveService->Save(cloud, "MyLevels");
    _updated = 0;
    Finish(static_cast<ISaveReloadHandler&>(*_store).ReloadSave());
    ASSERT_EQ(_store->SavedLevels().size(), 1u);
    EXPECT_EQ(_store->SavedLevels()[0]->Name(), "From the tablet");
    // A reload replaces the list without announcing it, unlike a save or a delete.
    EXPECT_EQ(_updated, 0);
    EXPECT_EQ(_store->SelectedLevel(), selected) << "the selection is left alone, though no longer listed";

    // Saving the level still open in the editor must store it, not report success over a list without it.
    _context->SetLevelName("Still editing");
    ASSERT_TRUE(Save());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"From the tablet", "Still editing"}));
    EXPECT_EQ(_store->SavedLevels().back(), selected);
    ASSERT_TRUE(Save());
    // The first save appended the selected level after the tablet's; the second finds it listed
    // and must not append it again.
    EXPECT_EQ(_store->SavedLevels().size(), 2u) << "put back once";
}

TEST_F(LevelEditorSaveManagerTest, DeletingRewritesTheFileAndKeepsTheSelection) {
    ASSERT_TRUE(Save());
    auto first = _store->SelectedLevel();
    // Clears the selection, so the next save adds a second level instead of rewriting the first.
    _store->SelectSnapshotLevel();
    _context->SetLevelName("Second");
    ASSERT_TRUE(Save());
    _store->SelectLevel(first);
    _updated = 0;

    _store->DeleteSavedLevel(first);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Second"}));
    EXPECT_EQ(_store->SelectedLevel(), first);
    EXPECT_EQ(_updated, 1);

    // A level that is not an own one (a downloaded one, say) still rewrites the list and announces it.
    auto downloaded = std::make_shared<SavedLevelContainer>();
    _store->DeleteSavedLevel(downloaded);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Second"}));
    EXPECT_EQ(_updated, 2);

    // Null is ignored altogether: the count stays at 2, where an unknown level still raised it.
    _store->DeleteSavedLevel(nullptr);
    EXPECT_EQ(_updated, 2);
}

TEST_F(LevelEditorSaveManagerTest, APublishedLevelKeepsItsOnlineIdAndTheEditorGetsItsName) {
    ASSERT_TRUE(Save());
    auto level = _store->SelectedLevel();
    _updated = 0;
    _store->ConfirmPublish(level, "doc-41");
    EXPECT_EQ(_updated, 1);
    EXPECT_EQ(_store->GetCurrentId(), "doc-41");
    EXPECT_THROW(_store->ConfirmPublish(nullptr, "doc-42"), eng::Error);
    EXPECT_EQ(_updated, 1);

    // No save follows ConfirmPublish, so finding the id after a new start proves that confirming
    // writes the list itself.
    auto next = Start();
    ASSERT_EQ(next->SavedLevels().size(), 1u);
    EXPECT_EQ(next->SavedLevels()[0]->Id(), "doc-41");

    // The editor, opened on that level, shows its name; with nothing selected it keeps its own.
    next->SelectLevel(next->SavedLevels()[0]);
    // The name is changed first so that the overwrite can be seen; with equal names the check
    // would pass even if nothing were copied.
    _context->SetLevelName("New name");
    next->SetupCurrentContext();
    EXPECT_EQ(_context->name.Value(), "Bees at dawn");
    next->SelectSnapshotLevel();
    _context->SetLevelName("New name");
    next->SetupCurrentContext();
    EXPECT_EQ(_context->name.Value(), "New name");
}

TEST_F(LevelEditorSaveManagerTest, ADamagedFileIsSetAsideAndTheGameStartsWithNoLevels) {
    WriteBytes(_saves / "MyLevels", {0x00, 0x01, 0x02, 0x7F});
    auto store = Start();
    EXPECT_TRUE(store->SavedLevels().empty());
    EXPECT_FALSE(std::filesystem::exists(_saves / "MyLevels"));
    EXPECT_EQ(FilesUnder(_data / std::string(SaveFolder::kDamagedFolderName)).size(), 1u)
        << "the damaged bytes are kept for inspection";

    // A damaged file from the cloud copy leaves the levels in memory as they were.
    _store = store;
    ASSERT_TRUE(Save());
    WriteBytes(_saves / "MyLevels", {0x13});
    Finish(static_cast<ISaveReloadHandler&>(*store).ReloadSave());
    // The saved level is still listed although its file was overwritten with bytes that do not
    // load.
    EXPECT_EQ(store->SavedLevels().size(), 1u);
}

}  // namespace
}  // namespace lv
