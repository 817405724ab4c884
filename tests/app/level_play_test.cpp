#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/scenes/scene_helper.h"
#include "level/gameplay/basic_gameplay.h"
#include "level/player/player.h"
#include "level_fixture.h"

namespace lv {
namespace {

using test::LevelFixture;

/// The levels the tables play: every hand-made one, and of the made ones the first of each kind on each roadmap.
/// A made level names its kind in its first words, and `lunavessa-levels check` plays all of them on every run of
/// the test script.
std::vector<std::string> TableLevels() {
    std::vector<std::string> keys;
    for (auto [roadmap, handMade] : {std::pair{"Normal", 24}, {"Space", 8}, {"Water", 8}, {"Jungle", 8}}) {
        std::vector<int> numbers;
        std::filesystem::path folder = std::filesystem::path(LV_SOURCE_DIR) / "content/levels" / roadmap;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") {
                numbers.push_back(std::stoi(entry.path().stem().string()));
            }
        }
        std::sort(numbers.begin(), numbers.end());
        std::set<std::string> kinds;
        for (int number : numbers) {
            std::ifstream file(folder / (std::to_string(number) + ".json"));
            std::string about = nlohmann::json::parse(file).value("// about", "");
            if (number <= handMade || kinds.insert(about.substr(about.find(':') + 1)).second) {
                keys.push_back(std::string("levels/") + roadmap + "/" + std::to_string(number));
            }
        }
    }
    return keys;
}

/// The levels played from their start; the tests on their own take the first.
class LevelPlayTest : public LevelFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { Open("levels/Normal/1"); }
    [[nodiscard]] eng::Vec2 CatPosition() const { return level->Find("Cat")->GetTransform().Position(); }
};

TEST_P(LevelPlayTest, TracingTheSolutionWinsWithThreeStars) {
    Open(GetParam());
    Play("wait 1\nstroke hint\nwait 12\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameWon);
    EXPECT_EQ(context->Stars().Value(), 3);
    auto cats = level->FindAll<Player>();
    ASSERT_FALSE(cats.empty());
    for (const auto& cat : cats) {
        EXPECT_FALSE(cat->IsHit()) << cat->Object().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlayTest, ::testing::ValuesIn(TableLevels()), [](const auto& info) {
    std::string name = info.param.substr(7);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
});

TEST_F(LevelPlayTest, AUselessStrokeGetsTheCatStungAndARestartPutsEverythingBack) {
    eng::Vec2 start = CatPosition();
    Play("wait 1\nstroke -4.5,7 -4.2,7.2 -3.9,7 -3.6,7.2\nwait 12\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameLost);
    EXPECT_TRUE(level->Find("Cat")->GetComponent<Player>()->IsHit());

    context->Restart();
    Play("wait 0.5\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::PreGame);
    EXPECT_FLOAT_EQ(context->DrawingResourceRemaining().Value(), 1);
    EXPECT_EQ(context->Timer().Value(), 8);
    EXPECT_NEAR(Distance(CatPosition(), start), 0, 0.05);
    EXPECT_FALSE(level->Find("Cat")->GetComponent<Player>()->IsHit());
    EXPECT_EQ(level->Find("Hive")->Children().size(), 1u) << "the bees are gone, only the opening stays";

    Play("stroke hint\nwait 10\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameWon);
}

/// When a level is restarted: before the line is drawn, while it is played, or after it has ended.
enum class Moment { BeforePlay, DuringPlay, AfterTheEnd };

class RestartTest : public LevelFixture, public ::testing::WithParamInterface<std::tuple<std::string, Moment>> {
protected:
    /// Every body and spawner of the level with its place, rounded to centimetres, as the driver's tree lists them.
    /// Pictures that only animate (a breathing cat, flapping wings) may be anywhere in their loop.
    std::string Snapshot() {
        std::ostringstream tree;
        drive::Driver driver(*engine, *clock, tree);
        EXPECT_TRUE(driver.Run(drive::ParseScript("tree\n")));
        static const std::regex number(R"(-?\d+\.\d+)");
        std::istringstream lines(tree.str());
        std::string text;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("Rigidbody") != std::string::npos || line.find("Collider") != std::string::npos ||
                line.find("Spawner") != std::string::npos) {
                text += line + "\n";
            }
        }
        std::string rounded;
        auto begin = std::sregex_iterator(text.begin(), text.end(), number);
        size_t last = 0;
        for (auto match = begin; match != std::sregex_iterator(); ++match) {
            rounded += text.substr(last, static_cast<size_t>(match->position()) - last);
            double value = std::round(std::stod(match->str()) * 100) / 100;
            rounded += std::to_string(value == 0 ? 0.0 : value);
            last = static_cast<size_t>(match->position() + match->length());
        }
        return rounded + text.substr(last);
    }
};

constexpr uint64_t kPlaySeed = 11;

TEST_P(RestartTest, ARestartedLevelPlaysAsAFreshLoadDoes) {
    const auto& [key, moment] = GetParam();
    const std::string play = "wait 1\nstroke hint\nwait 12\n";

    // Both plays draw the same chances: a restart keeps the game's random stream going, so an interrupted play would
    // otherwise leave the second one other bees to face than a fresh load has.
    Open(key);
    Play("wait 0.5\n");
    std::string freshAtRest = Snapshot();
    engine->GetRandom().Seed(kPlaySeed);
    Play(play);
    auto freshState = context->CurrentState();
    int freshStars = context->Stars().Value();

    Open(key);
    switch (moment) {
        case Moment::BeforePlay:
            Play("wait 0.5\n");
            break;
        case Moment::DuringPlay:
            Play("wait 1\nstroke hint\nwait 2\n");
            break;
        case Moment::AfterTheEnd:
            Play(play);
            break;
    }
    context->Restart();
    Play("wait 0.5\n");
    EXPECT_EQ(Snapshot(), freshAtRest) << "everything back in its place";
    engine->GetRandom().Seed(kPlaySeed);
    Play(play);
    EXPECT_EQ(context->CurrentState(), freshState);
    EXPECT_EQ(context->Stars().Value(), freshStars);
}

std::string RestartCaseName(const ::testing::TestParamInfo<std::tuple<std::string, Moment>>& info) {
    static const char* const moments[] = {"before", "during", "after"};
    std::string name = std::get<0>(info.param).substr(7);
    std::replace(name.begin(), name.end(), '/', '_');
    return name + "_" + moments[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Levels, RestartTest,
                         ::testing::Combine(::testing::ValuesIn(TableLevels()),
                                            ::testing::Values(Moment::BeforePlay, Moment::DuringPlay,
                                                              Moment::AfterTheEnd)),
                         RestartCaseName);

}  // namespace
}  // namespace lv
