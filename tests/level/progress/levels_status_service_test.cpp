/*
 * Checks how the status service keeps stars per level and roadmap: what a new player sees, how a
 * win changes the list, the counters and the save file, and how saved lists are fitted to the
 * catalogue. Start builds a new service in a new container over the same catalogue, settings and
 * save service, so what one service writes the next one reads. Files prepared by a test must be
 * written before the service first reads that roadmap, or be followed by a reload.
 */
#include "level/progress/levels_status_service.h"

#include <gtest/gtest.h>

#include "core/saves/save_test_folder.h"
#include "engine/di/container_builder.h"

namespace lv {
namespace {

using Status = LevelCompletionStatus;
using Statuses = std::vector<Status>;

/// A catalogue that only counts levels.
class CountingCatalogue final : public ILevelLoader {
public:
    eng::Task<> InitializeAsync(std::vector<std::string> /*roadmaps*/) override { co_return; }
    eng::Task<eng::Ref<ILevelContext>> LoadLevelAsync(std::string /*roadmap*/, int /*level*/) override {
        // Without a co_return this is no coroutine, so the error leaves the call itself instead of
        // waiting in a task.
        throw eng::Error("no scenes here");
    }
    eng::Task<> UnloadCurrentLevel() override { co_return; }
    [[nodiscard]] int LevelsCount(const std::string& roadmap) const override {
        // A catalogue asked too early throws rather than returning 0, which could pass for an
        // empty roadmap. An unknown roadmap throws as well, std::out_of_range from at().
        if (!initialized) {
            throw eng::Error("Not initialized");
        }
        return counts.at(roadmap);
    }

    // A test may change a count before the service reads the roadmap, as if levels had been added
    // since the last save.
    std::map<std::string, int> counts = {{"Normal", 40}, {"Space", 30}, {"Water", 3}, {"Jungle", 3}};
    bool initialized = true;
};

class LevelsStatusServiceTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        _saveService = std::make_shared<SaveService>(_data);
    }
    void TearDown() override {
        _scopes.clear();
        SaveTestFolder::TearDown();
    }

    /// A service as the root scope makes it; each call makes a new one, as a new start of the game does.
    std::shared_ptr<LevelsStatusService> Start() {
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(_catalogue).As<ILevelLoader>();
        builder.RegisterInstance(_settings).As<IGlobalSettings>();
        builder.RegisterInstance(_saveService).As<ISaveService>();
        // One registration answers to both interfaces and to the class itself, which Start
        // resolves so that tests can use either side.
        builder.Register<LevelsStatusService>().As<ILevelsStatusService, ISaveReloadHandler>().AsSelf();
        // Kept until TearDown, so an earlier service lives on beside a new one and the two can be
        // compared.
        auto scope = _scopes.emplace_back(builder.Build());
        return scope->Resolve<LevelsStatusService>();
    }
    static Statuses StatusesOf(ILevelsStatusService& service, const std::string& roadmap, int count) {
        Statuses statuses;
        // The count may not exceed the list's length, as GetLevelStatus throws std::out_of_range
        // past the end.
        for (int i = 0; i < count; ++i) {
            statuses.push_back(service.GetLevelStatus(roadmap, i));
        }
        return statuses;
    }
    void SaveList(const std::string& file, Statuses statuses) {
        // Writes the file without the status service knowing, so a roadmap that it has already
        // read changes only on a reload.
        LevelsCompletionStatusData data;
        data._levelsCompletionStatus = std::move(statuses);
        _saveService->Save(data, file);
    }

    std::shared_ptr<CountingCatalogue> _catalogue = std::make_shared<CountingCatalogue>();
    std::shared_ptr<GlobalSettings> _settings = std::make_shared<GlobalSettings>();
    std::shared_ptr<SaveService> _saveService;
    std::vector<std::shared_ptr<eng::Container>> _scopes;
};

TEST(LevelCompletionStatusTest, StarsAndCompletion) {
    // The casts of 7 and -1 give values that name no status; both count as no stars and not
    // completed.
    const std::vector<std::tuple<Status, int, bool>> cases = {
        {Status::Locked, 0, false},         {Status::ZeroStars, 0, false}, {Status::OneStar, 1, true},
        {Status::TwoStars, 2, true},        {Status::ThreeStars, 3, true}, {static_cast<Status>(7), 0, false},
        {static_cast<Status>(-1), 0, false}};
    for (auto [status, stars, completed] : cases) {
        EXPECT_EQ(LevelCompletionStatusExtensions::StarsCount(status), stars) << static_cast<int>(status);
        EXPECT_EQ(LevelCompletionStatusExtensions::IsCompleted(status), completed) << static_cast<int>(status);
    }
}

TEST_F(LevelsStatusServiceTest, ANewPlayerHasTheFirstLevelOpenAndNothingWritten) {
    for (bool development : {false, true}) {
        _settings->SetDevBuild(development);
        auto service = Start();
        auto statuses = StatusesOf(*service, "Normal", 40);
        // A development build opens all 40 levels; otherwise only index 0 is open, which the next
        // line sets for both.
        Statuses expected(40, development ? Status::ZeroStars : Status::Locked);
        expected[0] = Status::ZeroStars;
        EXPECT_EQ(statuses, expected) << "development build " << development;
        EXPECT_EQ(service->GetCompletedLevelsCount("Normal").Value(), 0);
        EXPECT_EQ(service->GetAllStarsCount("Normal").Value(), 0);
        EXPECT_THROW((void)service->GetLevelStatus("Normal", 40), std::out_of_range);
        EXPECT_THROW((void)service->GetLevelStatus("Normal", -1), std::out_of_range);
    }
    // Two services have answered by now. Reading defaults must not create the file, or the second
    // pass would start from a saved list.
    EXPECT_FALSE(_saveService->HasSaved("LevelsStatus"));
}

TEST_F(LevelsStatusServiceTest, AWinCountsItsStarsOpensTheNextLevelAndSaves) {
    auto service = Start();
    // Both references are taken before the first win and read again after later ones, so the
    // service has to update these counters in place.
    auto& completed = service->GetCompletedLevelsCount("Normal");
    auto& stars = service->GetAllStarsCount("Normal");
    // Index 0 goes from no stars to two: 1 completed, 2 stars, and index 1 turns from Locked to
    // ZeroStars while index 2 stays Locked.
    service->SetLevelStatus("Normal", 0, Status::TwoStars);
    EXPECT_EQ(completed.Value(), 1);
    EXPECT_EQ(stars.Value(), 2);
    EXPECT_EQ(StatusesOf(*service, "Normal", 3), (Statuses{Status::TwoStars, Status::ZeroStars, Status::Locked}));
    EXPECT_TRUE(_saveService->HasSaved("LevelsStatus"));

    service->SetLevelStatus("Normal", 0, Status::ThreeStars);  // a better result
    // The new result replaces the old one: 2 - 2 + 3 = 3 stars, and the level is not counted as
    // completed twice.
    EXPECT_EQ(completed.Value(), 1);
    EXPECT_EQ(stars.Value(), 3);
    service->SetLevelStatus("Normal", 1, Status::TwoStars);
    service->SetLevelStatus("Normal", 2, Status::TwoStars);
    service->SetLevelStatus("Normal", 1, Status::OneStar);  // fewer stars lower the total; level 3 stays won
    // The stars ran 3 + 2 + 2 = 7, then 7 - 2 + 1 = 6. Winning index 1 again left index 2 at
    // TwoStars, so opening the next level may not overwrite a result.
    EXPECT_EQ(completed.Value(), 3);
    EXPECT_EQ(stars.Value(), 6);
    EXPECT_EQ(StatusesOf(*service, "Normal", 4),
              (Statuses{Status::ThreeStars, Status::OneStar, Status::TwoStars, Status::ZeroStars}));

    service->SetLevelStatus("Normal", 39, Status::OneStar);  // the last level opens nothing
    EXPECT_THROW(service->SetLevelStatus("Normal", 40, Status::OneStar), std::out_of_range);

    // The next start reads it all back, padding included.
    auto next = Start();
    EXPECT_EQ(StatusesOf(*next, "Normal", 40), StatusesOf(*service, "Normal", 40));
    // Indexes 0, 1, 2 and 39 are won, with 3 + 1 + 2 + 1 = 7 stars.
    EXPECT_EQ(next->GetCompletedLevelsCount("Normal").Value(), 4);
    EXPECT_EQ(next->GetAllStarsCount("Normal").Value(), 7);
}

TEST_F(LevelsStatusServiceTest, EachRoadmapHasItsOwnFile) {
    auto service = Start();
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Normal", "LevelsStatus"}, {"Space", "LevelsStatusSpace"}, {"Water", "Water"}, {"Jungle", "Jungle"}};
    int won = 0;
    for (const auto& [roadmap, file] : files) {
        EXPECT_FALSE(_saveService->HasSaved(file));
        service->SetLevelStatus(roadmap, 0, Status::OneStar);
        EXPECT_TRUE(_saveService->HasSaved(file)) << roadmap;
        EXPECT_EQ(service->GetAllStarsCount(roadmap).Value(), 1);
        ++won;
        // One more file after each win: a win writes its own roadmap's file and no other.
        EXPECT_EQ(test::SaveTestFolder::FilesUnder(_data).size(), static_cast<size_t>(won));
    }
}

TEST_F(LevelsStatusServiceTest, SavedListsArePaddedToTheCatalogueAndLongerOnesKept) {
    SaveList("LevelsStatus", Statuses(30, Status::OneStar));
    SaveList("LevelsStatusSpace", Statuses(35, Status::TwoStars));
    _catalogue->counts["Normal"] = 45;
    WriteBytes(_saves / "Water", {1, 2, 3});  // damaged: set aside, and the roadmap starts afresh
    auto service = Start();

    auto normal = StatusesOf(*service, "Normal", 45);
    Statuses expected(30, Status::OneStar);
    // 30 saved entries against a catalogue of 45: indexes 30 to 44 are added as Locked, and index
    // 30 stays locked although index 29 is completed.
    expected.resize(45, Status::Locked);
    EXPECT_EQ(normal, expected);
    EXPECT_EQ(service->GetCompletedLevelsCount("Normal").Value(), 30);
    EXPECT_EQ(service->GetCompletedLevelsCount("Space").Value(), 35);  // more than the catalogue's 30
    EXPECT_EQ(service->GetLevelStatus("Space", 34), Status::TwoStars);
    EXPECT_EQ(StatusesOf(*service, "Water", 3), (Statuses{Status::ZeroStars, Status::Locked, Status::Locked}));
}

TEST_F(LevelsStatusServiceTest, NothingIsReadBeforeTheCatalogue) {
    _catalogue->initialized = false;
    auto service = Start();
    // Building the service asks nothing of the catalogue; the first question does, and fails. The
    // failure must not stick, since the same service answers once the catalogue is ready.
    EXPECT_THROW((void)service->GetCompletedLevelsCount("Normal"), eng::Error);
    _catalogue->initialized = true;
    EXPECT_EQ(service->GetCompletedLevelsCount("Normal").Value(), 0);
}

TEST_F(LevelsStatusServiceTest, AReloadReadsTheNewFilesIntoTheSameCounters) {
    auto service = Start();
    std::vector<int> totals;
    auto subscription =
        service->GetAllStarsCount("Normal").Subscribe([&](const int& total) { totals.push_back(total); });
    const auto* counter = &service->GetAllStarsCount("Normal");
    service->SetLevelStatus("Normal", 0, Status::OneStar);

    // The cloud copy brings files from another device.
    SaveList("LevelsStatus", {Status::ThreeStars, Status::ThreeStars, Status::ZeroStars});
    SaveList("LevelsStatusSpace", {Status::TwoStars});
    auto reload = static_cast<ISaveReloadHandler&>(*service).ReloadSave();
    // The reload finishes within the call, so no frame has to run before the new values are read.
    EXPECT_TRUE(reload.IsCompleted());
    reload.Result();

    // 0 on subscribing, 1 after the win, then 3 + 3 + 0 = 6. The reload reports once, with no
    // reset to 0 in between.
    EXPECT_EQ(totals, (std::vector<int>{0, 1, 6}));
    // The same address as before: whoever holds a counter stays connected to it over a reload.
    EXPECT_EQ(&service->GetAllStarsCount("Normal"), counter);
    EXPECT_EQ(service->GetCompletedLevelsCount("Normal").Value(), 2);
    EXPECT_EQ(service->GetLevelStatus("Normal", 3), Status::Locked);  // padded again
    EXPECT_EQ(service->GetAllStarsCount("Space").Value(), 2);         // read for the first time now
}

}  // namespace
}  // namespace lv
