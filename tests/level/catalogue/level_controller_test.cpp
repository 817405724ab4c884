/*
 * Runs the level controller against real loader, save and status services registered in a
 * container, with levels written to disk by each test and fake level contexts standing in for
 * gameplay. A test first writes its levels and any saved wins, then calls StartGame, then drives
 * loads to completion with Finish and compares what the controller publishes with the scene that
 * is loaded. Level numbers passed to the controller start at 1, while the status service indexes
 * the same levels from 0. Several tests record notifications in a journal, so their order and the
 * state at that moment are checked too.
 */
#include "level/catalogue/level_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "core/config/settings.h"
#include "core/saves/save_service.h"
#include "engine/di/container_builder.h"
#include "level/catalogue/level_fixture.h"
#include "level/catalogue/level_loader.h"
#include "level/progress/levels_status_service.h"

namespace lv {
namespace {

using Journal = std::vector<std::string>;
using Status = LevelCompletionStatus;

class LevelControllerTest : public test::LevelContentTest {
protected:
    // The controller and status service are released before the container that resolved them, and
    // all three before the base fixture tears down what it set up for the test.
    void TearDown() override {
        _controller.reset();
        _progress.reset();
        _scope.reset();
        LevelContentTest::TearDown();
    }

    /// The root services of level play over the test's content and save folder, the catalogue built.
    void StartGame() {
        StartEngine();
        eng::ContainerBuilder builder(nullptr);
        builder.Register<LevelLoader>().As<ILevelLoader>();
        builder.RegisterInstance(std::make_shared<GlobalSettings>()).As<IGlobalSettings>();
        builder.RegisterInstance(std::make_shared<SaveService>(DataFolder())).As<ISaveService>();
        builder.Register<LevelsStatusService>().As<ILevelsStatusService>();
        builder.Register<LevelController>().As<ILevelController>();
        _scope = builder.Build();
        // The loader finishes here, before the controller is resolved, so levels have to be
        // written before StartGame is called.
        Finish(_scope->Resolve<ILevelLoader>()->InitializeAsync(Roadmaps::All));
        _controller = _scope->Resolve<ILevelController>();
        _progress = _scope->Resolve<ILevelsStatusService>();
    }
    // StartGame and SaveWins must use the same folder; otherwise the game would not find the wins
    // a test has saved.
    [[nodiscard]] std::filesystem::path DataFolder() const { return _root / "data"; }
    /// A saved roadmap whose first `won` levels have one star.
    void SaveWins(const std::string& roadmap, int won) {
        LevelsCompletionStatusData data;
        // The count is not compared with the roadmap's levels, so a save may hold more wins than
        // there are levels. It must not be negative, because the cast would turn it into a huge
        // size.
        data._levelsCompletionStatus.assign(static_cast<size_t>(won), Status::OneStar);
        SaveService(DataFolder()).Save(data, LevelsStatusService::SaveFileName(roadmap));
    }

    // Dereferences without a check: call it only while a FakeLevel is the current context.
    // Readiness tests the pointer first because it also runs inside notifications.
    test::FakeLevel& Level() { return *_controller->CurrentLevelContext().As<test::FakeLevel>(); }
    /// What the controller publishes, and the scene it has loaded.
    std::string Current() {
        return _controller->CurrentRoadmap().Value() + " " + std::to_string(_controller->CurrentLevel().Value()) +
               " in " + Level()._label;
    }
    /// " ready" when the current context is initialised and followed.
    std::string Readiness() {
        auto level = _controller->CurrentLevelContext().As<test::FakeLevel>();
        return level && level->initialized && level->Followed() ? " ready" : " early";
    }

    std::shared_ptr<eng::Container> _scope;
    std::shared_ptr<ILevelController> _controller;
    std::shared_ptr<ILevelsStatusService> _progress;
};

TEST_F(LevelControllerTest, PublishesTheLevelOnlyOnceItsContextIsInitializedAndFollowed) {
    WriteLevels("Normal", 2);
    WriteLevels("Space", 2);
    StartGame();
    EXPECT_EQ(_controller->CurrentRoadmap().Value(), "Normal");
    EXPECT_EQ(_controller->CurrentLevel().Value(), 0);
    EXPECT_FALSE(_controller->CurrentLevelContext());
    Finish(_controller->LoadLevel("Normal", 1));
    // The loss raises the attempts to 1, so that the reset to 0 by the next load is a change that
    // subscribers hear about.
    Level().onLose.OnNext();

    Journal journal;
    auto roadmap = _controller->CurrentRoadmap().Subscribe(
        [&](const std::string& value) { journal.push_back("roadmap " + value + Readiness()); });
    auto level = _controller->CurrentLevel().Subscribe(
        [&](const int& value) { journal.push_back("level " + std::to_string(value) + Readiness()); });
    auto attempts = _controller->Attempts().Subscribe(
        [&](const int& value) { journal.push_back("attempts " + std::to_string(value) + Readiness()); });
    // Drops whatever the subscriptions noted on being made, leaving only the notifications of the
    // load below.
    journal.clear();

    // The load is kept in a variable and advanced frame by frame, which lets the test look at the
    // journal halfway through.
    auto load = _controller->LoadLevel("Space", 2);
    _engine->RunFrame();
    _engine->RunFrame();  // the scene is in and initialising: nothing is published yet
    EXPECT_TRUE(journal.empty());
    Finish(std::move(load));
    EXPECT_EQ(journal, (Journal{"roadmap Space ready", "level 2 ready", "attempts 0 ready"}));
    EXPECT_EQ(Current(), "Space 2 in Space level_2");

    // The same level again: a new scene and new attempts, but the roadmap and level notify nobody.
    auto before = _controller->CurrentLevelContext();
    // Winning gives the reload something to reset: both the attempts and the two-star status must
    // return to zero.
    Level().Win(2);
    EXPECT_EQ(_controller->CurrentLevelStatus().Value(), Status::TwoStars);
    journal.clear();
    Finish(_controller->LoadLevel("Space", 2));
    // The handle taken before the reload belongs to the replaced scene and must now test as empty,
    // although roadmap and level number are the same.
    EXPECT_FALSE(before);
    EXPECT_EQ(journal, Journal{"attempts 0 ready"});
    EXPECT_EQ(_controller->CurrentLevelStatus().Value(), Status::ZeroStars);
}

TEST_F(LevelControllerTest, EveryGameCountsAsAnAttemptAndTheEventsComeInOrder) {
    WriteLevels("Normal", 7);
    StartGame();
    Finish(_controller->LoadLevel("Normal", 7));
    Journal journal;
    auto note = [&](const std::string& what) {
        journal.push_back(what + " at " + std::to_string(_controller->Attempts().Value()));
    };
    auto won = _controller->OnLevelWin().Subscribe([&] { note("win"); });
    auto lost = _controller->OnLevelLose().Subscribe([&] { note("lose"); });
    auto skipped =
        _controller->OnLevelSkip().Subscribe([&](const int& number) { note("skip " + std::to_string(number)); });

    Level().onLose.OnNext();
    _controller->RestartLevel();
    Level().Win(3);
    // The loss is the first attempt; the restart and the win bring the count to 3. The count is
    // already raised when subscribers are told.
    EXPECT_EQ(journal, (Journal{"lose at 1", "win at 3"}));
    EXPECT_EQ(Level().restarts, 1);
    EXPECT_EQ(_controller->CurrentLevelStatus().Value(), Status::ThreeStars);

    journal.clear();
    _controller->SkipLevel();
    // Skipping announces the skip with the level's number and then a win, and adds no attempt.
    EXPECT_EQ(journal, (Journal{"skip 7 at 3", "win at 3"}));

    // Counts outside 0 to 3 give ZeroStars. Neighbouring entries expect different statuses, so a
    // status that failed to update would show.
    const std::vector<std::pair<int, Status>> stars = {{1, Status::OneStar},    {0, Status::ZeroStars},
                                                       {2, Status::TwoStars},   {-1, Status::ZeroStars},
                                                       {3, Status::ThreeStars}, {4, Status::ZeroStars}};
    for (auto [count, status] : stars) {
        Level().SetStars(count);
        EXPECT_EQ(_controller->CurrentLevelStatus().Value(), status) << count << " stars";
    }
}

TEST_F(LevelControllerTest, NextLevelAndTheLevelToContinueWith) {
    WriteLevels("Normal", 8);
    WriteLevels("Space", 6);
    StartGame();
    Finish(_controller->LoadNextLevel());  // nothing loaded yet: level 0 of Normal
    EXPECT_EQ(Current(), "Normal 1 in Normal level_1");
    Finish(_controller->LoadLevel("Normal", 5));
    Finish(_controller->LoadNextLevel());
    EXPECT_EQ(Current(), "Normal 6 in Normal level_6");
    Finish(_controller->LoadLevel("Normal", 8));
    Finish(_controller->LoadNextLevel());  // after the last level: the level to continue with
    EXPECT_EQ(Current(), "Normal 1 in Normal level_1");

    // Indices 0 to 2 are levels 1 to 3, so the level to continue with is 4.
    for (int i = 0; i < 3; ++i) {
        _progress->SetLevelStatus("Normal", i, Status::TwoStars);
    }
    Finish(_controller->LoadLastOpenedLevel());
    EXPECT_EQ(Current(), "Normal 4 in Normal level_4");

    for (int i = 3; i < 8; ++i) {
        _progress->SetLevelStatus("Normal", i, Status::OneStar);
    }
    _progress->SetLevelStatus("Space", 0, Status::OneStar);
    _progress->SetLevelStatus("Space", 1, Status::OneStar);
    // Standing on the last level makes LoadNextLevel fall back to the level to continue with:
    // Normal is fully won and Space has two wins, which gives Space 3.
    Finish(_controller->LoadLevel("Normal", 8));
    Finish(_controller->LoadNextLevel());
    EXPECT_EQ(Current(), "Space 3 in Space level_3");
}

TEST_F(LevelControllerTest, ARoadmapWithMoreWinsThanLevelsIsFinished) {
    WriteLevels("Normal", 4);
    WriteLevels("Space", 3);
    // Six wins on four levels must not lead to a level 7 that does not exist; play goes on with
    // the first level of Space.
    SaveWins("Normal", 6);
    StartGame();
    Finish(_controller->LoadLastOpenedLevel());
    EXPECT_EQ(Current(), "Space 1 in Space level_1");
}

TEST_F(LevelControllerTest, WithEverythingWonAnyRoadmapButNeitherTheFirstThreeNorTheLastTwoLevels) {
    // Roadmaps of fewer than six levels have no such middle: any of their levels may come.
    const std::map<std::string, std::pair<int, std::set<int>>> roadmaps = {
        {"Normal", {8, {4, 5, 6}}}, {"Space", {6, {4}}}, {"Water", {3, {1, 2, 3}}}, {"Jungle", {5, {1, 2, 3, 4, 5}}}};
    for (const auto& [name, levels] : roadmaps) {
        WriteLevels(name, levels.first);
        SaveWins(name, levels.first);
    }
    StartGame();
    std::set<std::string> picked;
    // The choice varies between calls, so it is repeated. If the four roadmaps are equally likely,
    // 40 draws miss one of them about 4 times in 100,000.
    for (int i = 0; i < 40; ++i) {
        Finish(_controller->LoadLastOpenedLevel());
        const auto& roadmap = _controller->CurrentRoadmap().Value();
        int level = _controller->CurrentLevel().Value();
        EXPECT_TRUE(roadmaps.at(roadmap).second.contains(level)) << roadmap << " " << level;
        EXPECT_EQ(Level()._label, roadmap + " level_" + std::to_string(level));
        picked.insert(roadmap);
    }
    EXPECT_EQ(picked.size(), 4u);
}

TEST_F(LevelControllerTest, UnloadKeepsTheNumbersAndALevelMustBeOfTheMainGame) {
    WriteLevels("Normal", 2);
    WriteLevel("Normal", "level_3", "PlainLevel");
    StartGame();
    Finish(_controller->LoadLevel("Normal", 2));
    Finish(_controller->UnloadLevel());
    EXPECT_FALSE(_controller->CurrentLevelContext());
    EXPECT_TRUE(LoadedLevels().empty());
    EXPECT_EQ(_controller->CurrentLevel().Value(), 2);

    EXPECT_EQ(ErrorOf(_controller->LoadLevel("Normal", 3)),
              "The level context of Normal 3 is not a main level context");
    // The failed load has already replaced the context, but the published number stays at 2
    // because the level was refused before being announced.
    EXPECT_TRUE(_controller->CurrentLevelContext().As<test::PlainLevel>());
    EXPECT_EQ(_controller->CurrentLevel().Value(), 2);
}

}  // namespace
}  // namespace lv
