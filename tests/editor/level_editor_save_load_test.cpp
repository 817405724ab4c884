/*
 * Pins the binary level format in both directions: levels built in memory are encoded, byte
 * sequences written by hand are decoded, and the two forms are compared. Encode and Decode forward
 * to LevelEditorSaveLoad, while Ints together with F builds input a level in memory would not
 * produce, such as negative or oversized counts. The tests share no state; the richly filled level
 * comes from test::FullLevel. Refusals show up as LevelDataError, in decoding when the bytes run
 * out and in encoding when a level is too large or its tangents do not match its points.
 */
#include "editor/level_editor_save_load.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "editor/level_records.h"

namespace lv {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const LevelDataContainer& level) {
    return LevelEditorSaveLoad::EncodeLevel(level);
}
LevelDataContainer Decode(const Bytes& bytes) {
    return LevelEditorSaveLoad::DecodeLevel(bytes);
}

/// Little-endian int32s, the way every number of the format is stored.
Bytes Ints(std::initializer_list<int32_t> values) {
    Bytes bytes;
    for (int32_t value : values) {
        // The shifts work on the unsigned bit pattern, so a negative value keeps its two's
        // complement form: -5 is 0xFFFFFFFB and goes out as FB FF FF FF.
        auto bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
    }
    return bytes;
}
// Carries the bits of a float in an int32 so that Ints can mix sizes and coordinates with counts.
// F(5) is 0x40A00000, stored as 00 00 A0 40; a plain conversion would store the integer 5 instead.
int32_t F(float value) {
    return std::bit_cast<int32_t>(value);
}

TEST(LevelEditorSaveLoadTest, AnEmptyLevelIsTwentyFourBytes) {
    LevelDataContainer level;
    level.SetCameraOrhoSize(7.5F);
    level.SetWaterEnabled(true);
    // Six numbers of four bytes: environment, camera size, water flag, then the counts of objects,
    // ground pieces and hint points. 7.5 is 0x40F00000, hence F0 40 at the end of the second
    // number.
    Bytes expected = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x40, 0x01, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Encode(level), expected);
    EXPECT_EQ(Decode(expected), level);
}

// Written out by hand from the format, not by the encoder, so that a change to the layout (order, widths, byte
// order, where the open flag goes) fails here even when encoder and decoder change together.
TEST(LevelEditorSaveLoadTest, AHandWrittenLevelDecodesToItsRecord) {
    Bytes bytes = {
        0x01, 0x00, 0x00, 0x00,  // environment: Space
        0x00, 0x00, 0x20, 0x41,  // camera size 10
        0x00, 0x00, 0x00, 0x00,  // no water
        0x02, 0x00, 0x00, 0x00,  // 2 objects
        0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x34, 0x42,  // 5 (1,-2) 45
        0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // -1 (0,0) 0
        0x01, 0x00, 0x00, 0x00,  // 1 ground piece
        0x02, 0x00, 0x00, 0x00,  // of 2 points
        0x01, 0x00, 0x00, 0x00,  // open
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40,  // (1,2) (3,4)
        0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x00,  // left
        0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,  // right
        0x01, 0x00, 0x00, 0x00,                                                                          // 1 hint point
        0x00, 0x00, 0xA0, 0x40, 0x00, 0x00, 0xC0, 0xC0,                                                  // (5,-6)
    };
    // Water is not set here, so the comparison also relies on a new level having it off, as the
    // zero in the bytes says.
    LevelDataContainer expected;
    expected.SetEnvironmentType(LevelEnvironmentType::Space);
    expected.SetCameraOrhoSize(10);
    expected.AddSaveableObjectData(SaveableObjectData::Create(5, 1, -2, 45));
    expected.AddSaveableObjectData(SaveableObjectData::Create(-1, 0, 0, 0));
    expected.AddSaveableLandscapeData(
        SaveableLandscapeData::Create(true, {{1, 2}, {3, 4}}, {{-0.5F, 0}, {-1, 0}}, {{0.5F, 0}, {1, 0}}));
    expected.SetSaveableHint(SaveableHintData::Create({{5, -6}}));

    EXPECT_EQ(Decode(bytes), expected);
    EXPECT_EQ(Encode(expected), bytes);
    // A piece takes 8 bytes for its point count and open flag, then 24 for a point with its left
    // and right tangent. Here that gives 24 + 32 + 56 + 8 = 120 bytes.
    EXPECT_EQ(bytes.size(), 24 + 16 * 2 + (8 + 24 * 2) + 8 * 1);
}

TEST(LevelEditorSaveLoadTest, EveryFieldSurvivesTheRoundTripBitForBit) {
    LevelDataContainer level = test::FullLevel();
    Bytes bytes = Encode(level);
    // FullLevel holds 3 objects, pieces of 4, 2 and 0 points, and 4 hint points: 24 + 48 + 104 +
    // 56 + 8 + 32 = 272 bytes. The piece without points still costs its 8.
    EXPECT_EQ(bytes.size(), 24 + 16 * 3 + (8 + 24 * 4) + (8 + 24 * 2) + 8 + 8 * 4);
    LevelDataContainer decoded = Decode(bytes);
    EXPECT_EQ(decoded, level);
    EXPECT_EQ(Encode(decoded), bytes);
    // -0.0F compares equal to 0.0F, and the byte comparison would also pass if the encoder itself
    // had dropped the sign, so the sign is checked on its own.
    EXPECT_TRUE(std::signbit(decoded.SaveableObjects()[1].Y));

    // A NaN never equals itself, so its bits are what must come back.
    float nan = std::bit_cast<float>(0x7FC0'1234U);
    LevelDataContainer odd;
    odd.SetCameraOrhoSize(nan);
    odd.AddSaveableObjectData(SaveableObjectData::Create(3, -nan, 0, nan));
    Bytes oddBytes = Encode(odd);
    EXPECT_EQ(Encode(Decode(oddBytes)), oddBytes);
    EXPECT_EQ(std::bit_cast<uint32_t>(Decode(oddBytes).CameraOrthoSize()), 0x7FC0'1234U);
}

TEST(LevelEditorSaveLoadTest, StoredValuesAreTakenUnchanged) {
    struct Case {
        int32_t stored;
        bool flag;
    };
    // A flag is true when above 0; an environment or kind id the game does not know is kept for the builder to
    // refuse.
    for (Case c : {Case{1, true}, Case{2, true}, Case{0, false}, Case{-1, false}, Case{INT32_MIN, false}}) {
        SCOPED_TRACE(c.stored);
        // In order: environment 7, size 5, water flag, one object (kind, x, y, rotation), one
        // piece (no points, open flag), no hint points. The tested value thus stands in both flags
        // and in the object kind.
        Bytes bytes = Ints({7, F(5), c.stored, 1, c.stored, 0, 0, 0, 1, 0, c.stored, 0});
        LevelDataContainer level = Decode(bytes);
        EXPECT_EQ(level.WaterEnabled(), c.flag);
        EXPECT_EQ(static_cast<int32_t>(level.EnvironmentType()), 7);
        EXPECT_EQ(level.SaveableObjects().at(0).SaveableType, c.stored);
        ASSERT_EQ(level.SaveableLandscape().size(), 1U);
        EXPECT_EQ(level.SaveableLandscape()[0].IsOpen(), c.flag);
        EXPECT_TRUE(level.SaveableLandscape()[0].Points().empty());
    }
}

TEST(LevelEditorSaveLoadTest, NegativeCountsHoldNoRecordsAndTrailingBytesAreIgnored) {
    // A piece of -3 points still has its open flag; then -1 hint points, and two stray numbers after the end.
    LevelDataContainer level = Decode(Ints({0, F(6), 1, -5, 1, -3, 1, -1, 99, 98}));
    // The -5 objects take up no bytes, so the 1 after them is read as the number of pieces. Were a
    // negative count to move the reading position, the numbers after it would land in the wrong
    // fields.
    EXPECT_TRUE(level.SaveableObjects().empty());
    ASSERT_EQ(level.SaveableLandscape().size(), 1U);
    EXPECT_TRUE(level.SaveableLandscape()[0].Points().empty());
    EXPECT_TRUE(level.SaveableLandscape()[0].IsOpen());
    EXPECT_TRUE(level.SaveableHint().Points().empty());
}

TEST(LevelEditorSaveLoadTest, EveryTruncationIsRefused) {
    Bytes bytes = Encode(test::FullLevel());
    // Runs over the lengths 0 to 271. The level ends in the last hint coordinate, so even a cut of
    // one byte leaves a number incomplete.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW((void)Decode(cut), LevelDataError);
    }
    Bytes longer = bytes;
    longer.insert(longer.end(), {1, 2, 3});
    EXPECT_EQ(Decode(longer), test::FullLevel());
}

TEST(LevelEditorSaveLoadTest, CountsLargerThanTheBytesLeftAreRefusedBeforeAnythingIsMade) {
    constexpr int32_t kHuge = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The huge counts would slip past a check done in 32-bit arithmetic, where kHuge * 16 wraps to
    // -16. The near misses fall short by little: the second object has 8 of its 16 bytes, the
    // piece's point 12 of 24, and the two hint points 12 of 16.
    Case cases[] = {
        {"objects", Ints({0, F(5), 0, kHuge})},
        {"one object more than there is", Ints({0, F(5), 0, 2, 1, F(1), F(2), F(3), 0, 0})},
        {"ground pieces", Ints({0, F(5), 0, 0, kHuge, 0, 0})},
        {"points of a piece", Ints({0, F(5), 0, 0, 1, kHuge, 1, 0})},
        {"a piece whose tangents are missing", Ints({0, F(5), 0, 0, 1, 1, 1, F(1), F(1), 0})},
        {"hint points", Ints({0, F(5), 0, 0, 0, kHuge})},
        {"one hint point more than there is", Ints({0, F(5), 0, 0, 0, 2, F(1), F(1), F(2)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW((void)Decode(c.bytes), LevelDataError);
    }
}

TEST(LevelEditorSaveLoadTest, ALevelMayFillTheBufferButNotOneNumberMore) {
    // 24 bytes of an empty level plus 8 for each hint point: 12,797 points make exactly 102,400 bytes.
    auto levelWithHint = [](size_t points) {
        LevelDataContainer level;
        level.SetSaveableHint(SaveableHintData::Create(std::vector<eng::Vec2>(points, {1, 2})));
        return level;
    };
    Bytes full = Encode(levelWithHint(12'797));
    EXPECT_EQ(full.size(), LevelEditorSaveLoad::kMaxLevelBytes);
    EXPECT_EQ(Decode(full), levelWithHint(12'797));
    EXPECT_THROW((void)Encode(levelWithHint(12'798)), LevelDataError);

    LevelDataContainer objects;
    // The same limit reached through objects: 24 + 16 * 6,399 = 102,408 bytes, 8 too many, while
    // 6,398 objects would still fit.
    for (int i = 0; i < 6'399; ++i) {
        objects.AddSaveableObjectData(SaveableObjectData::Create(i, 0, 0, 0));
    }
    EXPECT_THROW((void)Encode(objects), LevelDataError);
}

TEST(LevelEditorSaveLoadTest, APieceWithoutATangentForEachPointIsNotWritten) {
    LevelDataContainer level;
    // Two points with one left tangent. The format stores a single count for a piece, so lists of
    // unequal length could not be read back.
    level.AddSaveableLandscapeData(SaveableLandscapeData::Create(false, {{0, 0}, {1, 0}}, {{0, 0}}, {{0, 0}, {0, 0}}));
    EXPECT_THROW((void)Encode(level), LevelDataError);
}

}  // namespace
}  // namespace lv
