/*
 * Checks how per-level marks are seeded from a configuration, written to a save, padded and
 * reloaded. Each test calls Start, which builds a container over the fixture's save folder and
 * returns the service already initialised, so a save that the service should find must be written
 * before that call. Read turns the answers for single levels into one list that can be compared
 * whole.
 */
#include "level/marks/level_notification_service_impl.h"

#include <gtest/gtest.h>

#include "core/saves/save_test_folder.h"
#include "engine/di/container_builder.h"
#include "harness/level/level_substitutes.h"

namespace lv {
namespace {

using Marks = std::vector<LevelNotification>;
constexpr auto kNone = LevelNotification::None;
constexpr auto kSomething = LevelNotification::Something;
constexpr auto kComplete = LevelNotification::Complete;

/// A catalogue that only counts levels.
class CountingCatalogue final : public ILevelLoader {
public:
    eng::Task<> InitializeAsync(std::vector<std::string>) override { co_return; }
    // Not a coroutine, so the error leaves at the call itself and not when the task is awaited.
    eng::Task<eng::Ref<ILevelContext>> LoadLevelAsync(std::string, int) override { throw eng::Error("no scenes"); }
    eng::Task<> UnloadCurrentLevel() override { co_return; }
    // A roadmap that is not in `counts` throws std::out_of_range.
    [[nodiscard]] int LevelsCount(const std::string& roadmap) const override { return counts.at(roadmap); }
    std::map<std::string, int> counts = {{"Normal", 30}, {"Space", 5}};
};

class LevelNotificationServiceTest : public test::SaveTestFolder {
protected:
    std::shared_ptr<SaveService> saves;
    std::shared_ptr<CountingCatalogue> catalogue = std::make_shared<CountingCatalogue>();
    std::shared_ptr<eng::Container> scope;

    std::shared_ptr<LevelNotificationService> Start() {
        saves = std::make_shared<SaveService>(_data);
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(saves).As<ISaveService>();
        builder.RegisterInstance(catalogue).As<ILevelLoader>();
        // The entry's numbers count levels from one: 3 and 17 mark the indexes 2 and 16.
        builder.RegisterInstance(std::make_shared<LevelsNotificationsConfiguration>(
            std::vector<LevelsNotificationsConfiguration::Entry>{{"NormalMarks", "Normal", {3, 17}}}));
        builder.Register<TestLevelController>().As<ILevelController>();
        builder.Register<LevelNotificationService>().As<ILevelNotificationService>().AsSelf();
        // Kept in a member so that the container outlives Start.
        scope = builder.Build();
        auto service = scope->Resolve<LevelNotificationService>();
        service->InitializeAsync().Result();
        return service;
    }
    Marks Read(LevelNotificationService& service, const std::string& roadmap, int count) {
        Marks marks;
        for (int i = 0; i < count; ++i) {
            marks.push_back(service.GetLevelNotificationState(i, roadmap));
        }
        return marks;
    }
};

TEST_F(LevelNotificationServiceTest, MarksComeFromTheConfigurationAndReachTheFileWithTheFirstChange) {
    auto service = Start();
    Marks expected(30, kNone);
    expected[2] = expected[16] = kSomething;
    EXPECT_EQ(Read(*service, "Normal", 30), expected);
    // Start and the reads above must not write the save; only a change does.
    EXPECT_FALSE(saves->HasSaved("NormalMarks"));
    EXPECT_EQ(Read(*service, "Space", 5), Marks(5, kNone)) << "a roadmap without an entry has no marks";

    service->SetLevelNotificationState(16, kComplete, "Normal");
    EXPECT_TRUE(saves->HasSaved("NormalMarks"));
    // The change to one level saves the marks of all 30.
    EXPECT_EQ(saves->Load<LevelNotificationService::Data>("NormalMarks").ChangedLevelNotificatios.size(), 30u);
    EXPECT_THROW((void)service->GetLevelNotificationState(30, "Normal"), std::out_of_range);
}

TEST_F(LevelNotificationServiceTest, AGrownCatalogueIsPaddedAndSavedMarksKeepTheirValues) {
    LevelNotificationService::Data saved;
    saved.ChangedLevelNotificatios = Marks(20, kComplete);
    // A second SaveService on the same folder writes the file before Start builds the one under
    // test.
    SaveService(_data).Save(saved, "NormalMarks");
    auto service = Start();
    auto marks = Read(*service, "Normal", 30);
    // The configuration gives this level Something, so Complete shows that the saved mark wins.
    EXPECT_EQ(marks[2], kComplete);
    EXPECT_EQ(marks[19], kComplete);
    // The 20 saved marks cover indexes 0 to 19, and the padding starts here.
    EXPECT_EQ(marks[20], kNone);

    // A restored file is read again by the reload.
    saved.ChangedLevelNotificatios = Marks(30, kSomething);
    saves->Save(saved, "NormalMarks");
    service->ReloadSave().Result();
    EXPECT_EQ(Read(*service, "Normal", 30), Marks(30, kSomething));
}

}  // namespace
}  // namespace lv
