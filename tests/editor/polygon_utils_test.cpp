#include "editor/polygon_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/polygon_utils_input.h"

namespace lv {
namespace {

using eng::Vec2;
using Contours = std::vector<std::vector<Vec2>>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

void ExpectPointsNear(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected, float tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

void ExpectContoursNear(const Contours& actual, const Contours& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("contour " + std::to_string(i));
        ExpectPointsNear(actual[i], expected[i], 1e-5f);
    }
}

/// Lowers the step limit for one test and puts it back afterwards.
class StepLimit {
public:
    explicit StepLimit(int32_t limit) : _saved(std::exchange(PolygonUtils::MaxIterations, limit)) {}
    ~StepLimit() { PolygonUtils::MaxIterations = _saved; }
    StepLimit(const StepLimit&) = delete;
    StepLimit& operator=(const StepLimit&) = delete;

private:
    int32_t _saved;
};

struct LineCase {
    const char* name;
    std::vector<Vec2> points;
    int32_t tipPoints;
    std::vector<Vec2> ring;
};

// Rings to four places: the sides stand exactly the radius off the line, on the right going out and on the left
// coming back; a corner's side points lie on its bisector, with no lengthening.
TEST(PolygonUtilsTest, ThickLineRings) {
    const LineCase cases[] = {
        {"straight, no tip points", {{0, 0}, {1, 0}}, 0, {{0, -0.2f}, {1, -0.2f}, {1, 0.2f}, {0, 0.2f}}},
        {"straight, three tip points",
         {{0, 0}, {1, 0}},
         3,
         {{-0.1176f, 0.1618f},
          {-0.1902f, 0.0618f},
          {-0.1902f, -0.0618f},
          {0, -0.2f},
          {1, -0.2f},
          {1.1176f, -0.1618f},
          {1.1902f, -0.0618f},
          {1.1902f, 0.0618f},
          {1, 0.2f},
          {0, 0.2f}}},
        {"left bend",
         {{0, 0}, {1, 0}, {1, 1}},
         0,
         {{0, -0.2f}, {1.1414f, -0.1414f}, {1.2f, 1}, {0.8f, 1}, {0.8586f, 0.1414f}, {0, 0.2f}}},
        {"collinear run",
         {{0, 0}, {1, 0}, {2, 0}},
         0,
         {{0, -0.2f}, {1, -0.2f}, {2, -0.2f}, {2, 0.2f}, {1, 0.2f}, {0, 0.2f}}},
        // Turning straight back: both side points of the turn lie on the line, before and beyond it.
        {"hairpin", {{0, 0}, {1, 0}, {0, 0}}, 0, {{0, -0.2f}, {0.8f, 0}, {0, 0.2f}, {0, -0.2f}, {1.2f, 0}, {0, 0.2f}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPointsNear(PolygonUtils::CreatePolygonForLine(c.points, c.tipPoints, 0.2f), c.ring, 1e-4f);
    }
}

// Strokes from the drawing tool repeat points and may lie far from the origin: the ring keeps its size and stays
// finite either way.
TEST(PolygonUtilsTest, ThickLineOfDegenerateStrokesStaysFinite) {
    const std::vector<Vec2> strokes[] = {
        {{3, 3}, {3, 3}},
        {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}},
        {{-3e38f, 3e38f}, {3e38f, -3e38f}, {1e-30f, 0}},
        {{1e-7f, 0}, {2e-7f, 1e-7f}, {0, 1e-7f}},
    };
    for (const auto& stroke : strokes) {
        auto ring = PolygonUtils::CreatePolygonForLine(stroke, 3, 0.2f);
        ASSERT_EQ(ring.size(), 2 * (3 + stroke.size()));
        for (Vec2 p : ring) {
            EXPECT_TRUE(p.IsFinite()) << p.x << ", " << p.y;
        }
    }
    // Every point of a stroke of one repeated point is that point.
    for (Vec2 p : PolygonUtils::CreatePolygonForLine(strokes[0], 3, 0.2f)) {
        EXPECT_EQ(p, Vec2(3, 3));
    }
}

TEST(PolygonUtilsTest, ThickLineRefusesWhatItCannotDraw) {
    const std::vector<Vec2> line = {{0, 0}, {1, 0}};
    EXPECT_THROW(PolygonUtils::CreatePolygonForLine(std::vector<Vec2>{{0, 0}}, 3, 0.2f), std::out_of_range);
    EXPECT_THROW(PolygonUtils::CreatePolygonForLine({}, 3, 0.2f), std::out_of_range);
    EXPECT_THROW(PolygonUtils::CreatePolygonForLine(line, -2, 0.2f), PolygonError);
    EXPECT_THROW(PolygonUtils::CreatePolygonForLine(line, 3, kNaN), PolygonError);
    EXPECT_THROW(PolygonUtils::CreatePolygonForLine(line, 3, 0), PolygonError);
    EXPECT_THROW(PolygonUtils::CreatePolygonForLine(std::vector<Vec2>{{0, 0}, {kNaN, 1}}, 3, 0.2f), PolygonError);
    EXPECT_THROW(PolygonUtils::CreatePolygonForLine(std::vector<Vec2>{{kInf, 0}, {0, 1}}, 3, 0.2f), PolygonError);
    // A ring that would reach past the float range.
    EXPECT_THROW(PolygonUtils::CreatePolygonForLine(std::vector<Vec2>{{3e38f, 0}, {0, 0}}, 3, 1e38f), PolygonError);
}

struct ContourCase {
    const char* name;
    std::vector<Vec2> outline;
    Contours contours;
};

// Contours start at the start of their search and list the way found backwards.
TEST(PolygonUtilsTest, ClosedContours) {
    const ContourCase cases[] = {
        {"square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {{{0, 0}, {0, 2}, {1, 1}}, {{2, 2}, {1, 1}, {2, 0}}}},
        {"figure eight",
         {{-2, 0}, {-1, 1}, {1, -1}, {2, 0}, {1, 1}, {-1, -1}},
         {{{-2, 0}, {-1, -1}, {0, 0}, {-1, 1}}, {{1, -1}, {0, 0}, {1, 1}, {2, 0}}}},
        // The crossing lies on the closing edge, which is compared with no other.
        {"crossing on the closing edge", {{0, 0}, {1, 1}, {1.5f, -1}, {2, 0}}, {{{0, 0}, {2, 0}, {1.5f, -1}, {1, 1}}}},
        {"square with a repeated point",
         {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}},
         {{{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}}},
        {"collinear points",
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}},
         {{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}}}},
        {"two points", {{0, 0}, {1, 0}}, {{{0, 0}, {1, 0}}}},
        {"one point", {{5, 5}}, {{{5, 5}}}},
    };
    for (const ContourCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectContoursNear(PolygonUtils::CreateClosedContours(c.outline), c.contours);
    }
}

// A five-pointed star drawn in one go crosses itself five times. Every crossing becomes a point of the contours,
// and no contour passes a point twice.
TEST(PolygonUtilsTest, StarWithFiveCrossings) {
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        float angle = static_cast<float>(90 + 144 * i) * eng::kDegToRad;
        star.push_back({std::cos(angle), std::sin(angle)});
    }
    Contours contours = PolygonUtils::CreateClosedContours(star);
    ASSERT_EQ(contours.size(), 5u);
    std::set<std::pair<float, float>> crossings;
    for (const auto& contour : contours) {
        std::set<std::pair<float, float>> seen;
        for (Vec2 p : contour) {
            EXPECT_TRUE(seen.emplace(p.x, p.y).second) << "repeated " << p.x << ", " << p.y;
            float radius = p.Length();
            if (std::abs(radius - 1) > 1e-4f) {
                // The inner corners of a unit star lie on the circle of radius sin 18 / sin 126.
                EXPECT_NEAR(radius, 0.381966f, 1e-4f);
                crossings.emplace(p.x, p.y);
            }
        }
    }
    EXPECT_EQ(crossings.size(), 5u);
}

TEST(PolygonUtilsTest, ClosedContoursRefuseWhatTheyCannotSplit) {
    EXPECT_THROW(PolygonUtils::CreateClosedContours({}), std::out_of_range);
    EXPECT_THROW(PolygonUtils::CreateClosedContours(std::vector<Vec2>{{0, 0}, {1, kNaN}, {1, 1}}), PolygonError);
    EXPECT_THROW(PolygonUtils::CreateClosedContours(std::vector<Vec2>{{0, 0}, {-kInf, 1}, {1, 1}}), PolygonError);
}

// An outline that touches itself at a point of a later edge inserts that crossing again and again; the step limit
// ends it.
TEST(PolygonUtilsTest, StepLimitEndsTheSplit) {
    const std::vector<Vec2> touching[] = {
        {{0, 0}, {4, 0}, {3, 1}, {2, 0}, {1, 1}},
        {{0, 0}, {2, 2}, {4, 0}, {2, -2}, {2, 2}, {0, -2}},
        {{0, 0}, {4, 0}, {4, 1}, {3, 0}, {1, 0}, {0, 1}},
    };
    for (const auto& outline : touching) {
        try {
            PolygonUtils::CreateClosedContours(outline);
            ADD_FAILURE() << "split an outline that touches itself";
        } catch (const PolygonError& error) {
            EXPECT_STREQ(error.what(), "Max iterations");
        }
    }
}

// One counter runs through all phases of the bow tie's split: 19 steps to find its crossing, 16 for the first
// contour (with one dead end), 13 for the second and 6 to find no further starting edge.
TEST(PolygonUtilsTest, StepLimitCountsEveryPhase) {
    const std::vector<Vec2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    {
        StepLimit limit(54);
        EXPECT_EQ(PolygonUtils::CreateClosedContours(bowTie).size(), 2u);
    }
    StepLimit limit(53);
    EXPECT_THROW(PolygonUtils::CreateClosedContours(bowTie), PolygonError);
}

// Every file of the fuzz target's corpus, the seeds and whatever the fuzzer kept, passes the fuzz target's checks.
TEST(PolygonUtilsTest, FuzzCorpusPassesItsChecks) {
    namespace fs = std::filesystem;
    const fs::path corpus = fs::path(LV_SOURCE_DIR) / "tests/fuzz/corpus/polygon_utils";
    ASSERT_TRUE(fs::is_directory(corpus));
    for (const auto& entry : fs::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        test::FeedShape(bytes);
    }
}

}  // namespace
}  // namespace lv
