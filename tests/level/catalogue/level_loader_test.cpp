/*
 * Checks how LevelLoader numbers the level scenes of a roadmap, refuses a faulty catalogue and
 * keeps one level scene loaded at a time. Tests write scenes, start the engine and run
 * InitializeAsync before asking for levels by roadmap and number. Results are told apart by the
 * labels stored in the scenes, and failures by exception type or exact message.
 */
#include "level/catalogue/level_loader.h"

#include <gtest/gtest.h>

#include "level/catalogue/level_fixture.h"

namespace lv {
namespace {

using Labels = std::vector<std::string>;

class LevelLoaderTest : public test::LevelContentTest {
protected:
    // Built together with the fixture, before StartEngine runs, so the constructor cannot rely on
    // an engine.
    std::shared_ptr<LevelLoader> _loader = std::make_shared<LevelLoader>();

    // Fits levels written with a FakeLevel. A failed load throws out of Finish before the label is
    // read.
    std::string LabelOf(eng::Task<eng::Ref<ILevelContext>> load) {
        auto context = Finish(std::move(load));
        return context.As<test::FakeLevel>()->_label;
    }
};

TEST_F(LevelLoaderTest, NumbersComeFromTheFirstDigitsOfTheKeyAndOrderTheLevels) {
    WriteLevels("Normal", 11);  // listed by key: level_1, level_10, level_11, level_2, ...
    // The first run of digits counts: "Act3Level9" is 3 and not 9, "lvl01" is 1 and "2_forest" is
    // 2. Together they fill 1 to 3 without a hole.
    WriteLevel("Water", "Act3Level9");
    WriteLevel("Water", "lvl01");
    WriteLevel("Water", "2_forest");
    WriteLevel("Space", "Level 1");
    StartEngine();
    Finish(_loader->InitializeAsync(Roadmaps::All));

    EXPECT_EQ(_loader->LevelsCount("Normal"), 11);
    EXPECT_EQ(_loader->LevelsCount("Water"), 3);
    EXPECT_EQ(_loader->LevelsCount("Space"), 1);
    // Numbers 2 and 10 tell numeric order from key order, in which the second entry would be
    // level_10.
    EXPECT_EQ(LabelOf(_loader->LoadLevelAsync("Normal", 2)), "Normal level_2");
    EXPECT_EQ(LabelOf(_loader->LoadLevelAsync("Normal", 10)), "Normal level_10");
    EXPECT_EQ(LabelOf(_loader->LoadLevelAsync("Water", 1)), "Water lvl01");
    EXPECT_EQ(LabelOf(_loader->LoadLevelAsync("Water", 2)), "Water 2_forest");
    EXPECT_EQ(LabelOf(_loader->LoadLevelAsync("Water", 3)), "Water Act3Level9");
    // Jungle has no levels: it has no entry at all.
    EXPECT_THROW((void)_loader->LevelsCount("Jungle"), std::out_of_range);
    EXPECT_THROW(Finish(_loader->LoadLevelAsync("Jungle", 1)), std::out_of_range);
}

TEST_F(LevelLoaderTest, HolesRepeatsAndKeysWithoutANumberStopTheCatalogue) {
    struct Case {
        std::vector<std::string> names;
        std::string error;
    };
    // A repeated number is reported as a hole: level_1, level_2, level_2b and level_3 give 1, 2,
    // 2, 3, so the third place holds 2 where 3 is due. The last case has more digits than a 32-bit
    // int can hold.
    const std::vector<Case> cases = {
        {{"level_1", "level_2", "level_4"}, "Missing level 3 on roadmap Normal"},
        {{"level_1", "level_2", "level_2b", "level_3"}, "Missing level 3 on roadmap Normal"},
        {{"level_2", "level_3"}, "Missing level 1 on roadmap Normal"},
        {{"level_1", "bonus"}, "Level levels/Normal/bonus has no number in its key"},
        {{"level_1", "level_99999999999"}, "Level levels/Normal/level_99999999999 has a number too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Each case needs an empty folder, so the fixture is reset by hand. The first reset
        // discards the folder gtest has just set up, and gtest's own TearDown removes the last
        // one.
        TearDown();
        SetUp();
        for (const auto& name : c.names) {
            WriteLevel("Normal", name);
        }
        StartEngine();
        auto loader = std::make_shared<LevelLoader>();
        EXPECT_EQ(ErrorOf(loader->InitializeAsync(Roadmaps::All)), c.error);
        EXPECT_THROW((void)loader->LevelsCount("Normal"), eng::Error);  // still not initialized
    }
}

TEST_F(LevelLoaderTest, InitializesOnceAndNothingBeforeIt) {
    WriteLevels("Normal", 2);
    StartEngine();
    // The argument is evaluated before ErrorOf enters its try block, so the error has to travel in
    // the task; a direct throw would escape.
    EXPECT_EQ(ErrorOf(_loader->LoadLevelAsync("Normal", 1)), "Not initialized");
    // "Space" has no levels, yet the missing initialization is reported first, not the
    // std::out_of_range of an unknown roadmap.
    try {
        (void)_loader->LevelsCount("Space");
        FAIL();
    } catch (const eng::Error& error) {
        EXPECT_STREQ(error.what(), "Not initialized");
    }
    Finish(_loader->InitializeAsync(Roadmaps::All));
    WriteLevels("Normal", 3);  // published later: the catalogue does not change
    EXPECT_EQ(ErrorOf(_loader->InitializeAsync(Roadmaps::All)), "Already initialized");
    EXPECT_EQ(_loader->LevelsCount("Normal"), 2);
    EXPECT_TRUE(LoadedLevels().empty());  // the catalogue loads no scene
}

TEST_F(LevelLoaderTest, OneLevelSceneAtATime) {
    WriteLevels("Normal", 6);
    StartEngine();
    Finish(_loader->InitializeAsync(Roadmaps::All));
    auto five = Finish(_loader->LoadLevelAsync("Normal", 5));
    EXPECT_EQ(LoadedLevels(), Labels{"Normal level_5"});
    auto six = Finish(_loader->LoadLevelAsync("Normal", 6));
    // A reference to a context turns false once its scene is unloaded, so old references can be
    // tested but not used.
    EXPECT_FALSE(five);
    EXPECT_TRUE(six);
    EXPECT_EQ(LoadedLevels(), Labels{"Normal level_6"});

    Finish(_loader->UnloadCurrentLevel());
    EXPECT_FALSE(six);
    EXPECT_TRUE(LoadedLevels().empty());
    Finish(_loader->UnloadCurrentLevel());  // nothing left: does nothing

    // A number out of range fails after the previous level is gone.
    Finish(_loader->LoadLevelAsync("Normal", 1));
    // 0 and 7 lie just outside the valid range 1 to 6. The first failure has already removed level
    // 1, so the second starts with nothing loaded.
    EXPECT_THROW(Finish(_loader->LoadLevelAsync("Normal", 0)), std::out_of_range);
    EXPECT_THROW(Finish(_loader->LoadLevelAsync("Normal", 7)), std::out_of_range);
    EXPECT_TRUE(LoadedLevels().empty());
}

TEST_F(LevelLoaderTest, ASceneWithoutItsContextStaysUntilTheNextLoad) {
    WriteLevels("Normal", 1);
    WriteLevel("Normal", "level_2", "");
    StartEngine();
    Finish(_loader->InitializeAsync(Roadmaps::All));
    EXPECT_EQ(ErrorOf(_loader->LoadLevelAsync("Normal", 2)), "Can't find instance of type ILevelContext");
    // The scene did load and only the search for its context failed, so the loader must still know
    // the scene to be able to unload it on the next load. It is listed by key because it has no
    // FakeLevel.
    EXPECT_EQ(LoadedLevels(), Labels{"levels/Normal/level_2"});
    EXPECT_EQ(LabelOf(_loader->LoadLevelAsync("Normal", 1)), "Normal level_1");
    EXPECT_EQ(LoadedLevels(), Labels{"Normal level_1"});
}

}  // namespace
}  // namespace lv
