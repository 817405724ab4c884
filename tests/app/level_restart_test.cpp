#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

#include "engine/physics/rigidbody.h"
#include "level/gameplay/basic_gameplay.h"
#include "level/player/player.h"
#include "level_fixture.h"

namespace lv {
namespace {

using eng::Vec2;

float DistanceToTrack(Vec2 point, const std::vector<Vec2>& track) {
    float best = Distance(point, track.front());
    for (size_t i = 1; i < track.size(); ++i) {
        Vec2 along = track[i] - track[i - 1];
        float squared = along.Dot(along);
        float t = squared > 0 ? std::clamp((point - track[i - 1]).Dot(along) / squared, 0.f, 1.f) : 0;
        best = std::min(best, Distance(point, track[i - 1] + along * t));
    }
    return best;
}

/// When the restart button is pressed.
enum class Moment { BeforePlay, DuringPlay, AfterPlay };

struct RestartCase {
    std::string level;
    std::string watched;  // a root object whose motion must repeat exactly: the moving or released hazard
    Moment moment;
};

/// Each level restarted at each moment plays as a fresh load does: its objects stand where they stood, the
/// solution wins again, and the hazard moves along the same track.
class LevelRestartTest : public test::LevelFixture, public ::testing::WithParamInterface<RestartCase> {
protected:
    [[nodiscard]] Vec2 PositionOf(const std::string& name) const {
        return level->Find(name)->GetTransform().Position();
    }

    /// Where the cat and the watched object are before play, then the watched object every 0.05 s for the first
    /// 2 s of a game of the solution line; the game must be won.
    std::vector<Vec2> Track(const std::string& watched) {
        std::vector<Vec2> track{PositionOf("Cat"), PositionOf(watched)};
        Play("stroke hint\n");
        for (int i = 0; i < 40; ++i) {
            Play("wait 0.05\n");
            track.push_back(PositionOf(watched));
        }
        Play("wait 10\n");
        EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameWon) << "the solution wins";
        EXPECT_FALSE(level->Find("Cat")->GetComponent<Player>()->IsHit());
        return track;
    }
};

TEST_P(LevelRestartTest, ARestartedLevelPlaysAsAFreshLoadDoes) {
    const auto& [key, watched, moment] = GetParam();
    Open(key);
    Play("wait 1\n");
    auto fresh = Track(watched);

    Open(key);
    Play("wait 1\n");
    switch (moment) {
        case Moment::BeforePlay:
            break;
        case Moment::DuringPlay:
            Play("stroke hint\nwait 1.5\n");
            break;
        case Moment::AfterPlay:
            Play("stroke -4.5,7 -4.2,7.2 -3.9,7 -3.6,7.2\nwait 12\n");
            EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameLost) << "a careless line loses";
            break;
    }
    context->Restart();
    Play("wait 1\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::PreGame);
    auto restarted = Track(watched);
    ASSERT_EQ(restarted.size(), fresh.size());
    EXPECT_LT(Distance(restarted[0], fresh[0]), 0.02f) << "the cat is back in place";
    EXPECT_LT(Distance(restarted[1], fresh[1]), 0.02f) << watched << " is back in place";
    // Play starts at the end of the stroke, which may fall a fraction of a step apart in the two runs: the hazard
    // must run along the same track, measured against the fresh run's track as a polyline.
    std::vector<Vec2> freshTrack(fresh.begin() + 1, fresh.end());
    for (size_t i = 2; i < restarted.size(); ++i) {
        EXPECT_LT(DistanceToTrack(restarted[i], freshTrack), 0.03f)
            << watched << " at " << 0.05 * static_cast<double>(i - 1) << " s: (" << restarted[i].x << ", "
            << restarted[i].y << ")";
    }
    EXPECT_LT(Distance(restarted.back(), fresh.back()), 0.1f) << "and gets as far";
    EXPECT_EQ(engine->ErrorCount(), 0);
}

std::vector<RestartCase> Cases() {
    std::vector<RestartCase> cases;
    for (auto [level, watched] : {std::pair{"levels/Normal/10", "Platform"}, std::pair{"levels/Normal/11", "Boulder"},
                                  std::pair{"levels/Space/3", "Meteor"}}) {
        for (Moment moment : {Moment::BeforePlay, Moment::DuringPlay, Moment::AfterPlay}) {
            cases.push_back({level, watched, moment});
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<RestartCase>& info) {
    static constexpr std::array kMoments{"Before", "During", "After"};
    std::string name = info.param.level.substr(7);
    std::replace(name.begin(), name.end(), '/', '_');
    return name + "_" + kMoments[static_cast<size_t>(info.param.moment)];
}

INSTANTIATE_TEST_SUITE_P(MovingAndReleasedObjects, LevelRestartTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace lv
