/*
 * Checks that the four tutorial flags are stored, reloaded and recovered through a real save
 * service on a test folder. A restart of the game is played by building a new container and a new
 * service over the same save service, so what carries over from one start to the next has to come
 * from the saved data. The tests read the flags as a list in a fixed order and compare it as a
 * whole, so a mark that touches a second flag fails too.
 */
#include "editor/editor_tutorial_service_impl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/saves/save_test_folder.h"
#include "engine/di/container_builder.h"

namespace lv {
namespace {

class EditorTutorialServiceTest : public test::SaveTestFolder {
protected:
    using Data = EditorTutorialService::SaveData;

    void SetUp() override {
        SaveTestFolder::SetUp();
        _saveService = std::make_shared<SaveService>(_data);
    }
    void TearDown() override {
        // Lets go of the containers, and the services they hold, before the base class cleans up
        // after the test.
        _scopes.clear();
        SaveTestFolder::TearDown();
    }
    /// The service as the root scope makes it, initialised; each call is a new start of the game.
    std::shared_ptr<EditorTutorialService> Start() {
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(_saveService).As<ISaveService>();
        builder.Register<EditorTutorialService>().As<IEditorTutorialService, ISaveReloadHandler>().AsSelf();
        // The container is kept in _scopes, so it lives until TearDown and several starts can
        // exist side by side in one test.
        auto service = _scopes.emplace_back(builder.Build())->Resolve<EditorTutorialService>();
        auto started = service->InitializeAsync();
        EXPECT_TRUE(started.IsCompleted());
        // Raises the error again if the initialising failed, so a broken start cannot pass
        // unnoticed.
        started.Result();
        return service;
    }
    // The order is the same as that of the marks list in the first test, where mark i must set
    // flag i.
    static std::vector<bool> Flags(const IEditorTutorialService& service) {
        return {service.CreateLevelButtonTutorialCompleted(), service.MyLevelsTutorialCompleted(),
                service.UserLevelsTutorialCompleted(), service.InEditorTutorialCompleted()};
    }

    std::shared_ptr<SaveService> _saveService;
    std::vector<std::shared_ptr<eng::Container>> _scopes;
};

TEST_F(EditorTutorialServiceTest, EachMarkIsStoredOnItsOwnAndKeptAcrossARestart) {
    const std::vector<std::function<void(IEditorTutorialService&)>> marks = {
        [](auto& s) { s.MarkCreateLevelButtonTutorialCompleted(); },
        [](auto& s) { s.MarkMyLevelsTutorialCompleted(); },
        [](auto& s) { s.MarkUserLevelsTutorialCompleted(); },
        [](auto& s) { s.MarkInEditorTutorialCompleted(); },
    };
    for (size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        // Removes what the previous round stored; otherwise its mark would still be set and the
        // check for four false flags would fail.
        std::filesystem::remove_all(_saves);
        auto service = Start();
        EXPECT_EQ(Flags(*service), std::vector<bool>(4, false));
        EXPECT_FALSE(_saveService->HasSaved("EditorTutorialState")) << "reading writes nothing";

        marks[i](*service);
        marks[i](*service);  // marking again is harmless
        std::vector<bool> expected(4, false);
        expected[i] = true;
        EXPECT_EQ(Flags(*service), expected);
        // The first service still exists here, but the new one was never marked itself, so it can
        // know the flag from the save alone.
        EXPECT_EQ(Flags(*Start()), expected);
    }
}

TEST_F(EditorTutorialServiceTest, AfterTheCloudCopyTheFlagsAreThoseOfItsFile) {
    auto service = Start();
    service->MarkMyLevelsTutorialCompleted();

    // Another device saw the online levels notice, but not the my-levels one.
    Data cloud;
    cloud.UserLevelsTutorialCompleted = true;
    // Writes over the save that the mark above produced, while the service is running.
    _saveService->Save(cloud, "EditorTutorialState");
    auto reload = static_cast<ISaveReloadHandler&>(*service).ReloadSave();
    ASSERT_TRUE(reload.IsCompleted());
    reload.Result();
    // The loaded data replaces the flags and is not merged with them: the my-levels mark made on
    // this device is gone.
    EXPECT_EQ(Flags(*service), (std::vector<bool>{false, false, true, false}));
}

TEST_F(EditorTutorialServiceTest, ADamagedFileIsSetAsideAndEveryFlagReadsFalse) {
    // Written before the service starts, so the first read meets bytes that are not a valid save.
    // The start must still complete, as Start checks.
    WriteBytes(_saves / "EditorTutorialState", {0xDE, 0xAD});
    auto service = Start();
    EXPECT_EQ(Flags(*service), std::vector<bool>(4, false));
    service->MarkInEditorTutorialCompleted();
    // Marking after the damage must produce a readable save, which a fresh start proves.
    EXPECT_EQ(Flags(*Start()), (std::vector<bool>{false, false, false, true}));
}

}  // namespace
}  // namespace lv
