/*
 * Turns a level into a compact run of bytes and back. Each value takes four bytes, lowest byte
 * first, and lists follow a stored count, so the format has no names or markers and can be read
 * only in exactly the order it was written. The helpers share one position by reference, which
 * each read or write moves on past its bytes. Room is checked before bytes are touched, and a
 * failed check throws LevelDataError. A change to a writer needs the same change in its reader.
 */
#include "editor/level_editor_save_load.h"

#include <fmt/format.h>
#include <bit>

namespace lv {
namespace {

constexpr size_t kNumberBytes = 4;
constexpr size_t kObjectBytes = 4 * kNumberBytes;
constexpr size_t kPointBytes = 2 * kNumberBytes;
// A ground piece holds at least its point count and its open flag.
constexpr size_t kLandscapeHeaderBytes = 2 * kNumberBytes;

// The position is compared first because `size - position` would wrap to a huge number if it were
// past the end. At byte 10 of 12, 2 more bytes pass and 4 throw.
void Need(size_t size, size_t position, uint64_t bytes, const char* what) {
    if (position > size || bytes > size - position) {
        throw LevelDataError(
            fmt::format("The level's bytes end inside its {} (at byte {} of {})", what, position, size));
    }
}

void Room(size_t size, size_t position, uint64_t bytes) {
    if (position > size || bytes > size - position) {
        throw LevelDataError(fmt::format("The level does not fit into {} bytes", LevelEditorSaveLoad::kMaxLevelBytes));
    }
}

/// Reads a count of records of at least `recordBytes` each and makes sure the bytes left can hold them, so that no
/// list is ever made longer than the input could fill. A negative count holds nothing.
size_t ReadCount(std::span<const uint8_t> bytes, size_t& position, uint64_t recordBytes, const char* what) {
    int32_t count = LevelEditorSaveLoad::ReadIntFromBytes(bytes, position);
    if (count <= 0) {
        return 0;
    }
    // Multiplied in 64 bits, so even the largest int32 count times 16 bytes cannot overflow. With
    // 40 bytes left, 2 objects of 16 bytes pass and 3 throw.
    Need(bytes.size(), position, static_cast<uint64_t>(count) * recordBytes, what);
    return static_cast<size_t>(count);
}

void WriteCount(std::span<uint8_t> bytes, size_t& position, size_t count) {
    // More records than an int32 can count could never fit anyway.
    if (count > static_cast<size_t>(INT32_MAX)) {
        throw LevelDataError(fmt::format("The level does not fit into {} bytes", LevelEditorSaveLoad::kMaxLevelBytes));
    }
    // The cast keeps the value only because of the check above; a wrapped, negative count would be
    // read back as an empty list.
    LevelEditorSaveLoad::WriteIntToBytes(bytes, position, static_cast<int32_t>(count));
}

void WritePoints(std::span<uint8_t> bytes, size_t& position, const std::vector<eng::Vec2>& points) {
    for (eng::Vec2 point : points) {
        LevelEditorSaveLoad::WriteFloatToBytes(bytes, position, point.x);
        LevelEditorSaveLoad::WriteFloatToBytes(bytes, position, point.y);
    }
}

std::vector<eng::Vec2> ReadPoints(std::span<const uint8_t> bytes, size_t& position, size_t count) {
    std::vector<eng::Vec2> points;
    // Both callers check first that the bytes left hold `count` points, so a damaged count cannot
    // cause a huge reservation here.
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // x and y are read in separate statements because the order in which function arguments
        // are evaluated is not fixed; inside one call they could be swapped.
        float x = LevelEditorSaveLoad::ReadFloatFromBytes(bytes, position);
        float y = LevelEditorSaveLoad::ReadFloatFromBytes(bytes, position);
        points.emplace_back(x, y);
    }
    return points;
}

}  // namespace

void LevelEditorSaveLoad::WriteIntToBytes(std::span<uint8_t> bytes, size_t& position, int32_t value) {
    Room(bytes.size(), position, kNumberBytes);
    // Shifting an unsigned copy gives the two's complement bytes of negative values too: 258
    // becomes 2, 1, 0, 0 and -1 becomes four times 255.
    auto bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < kNumberBytes; ++i) {
        bytes[position + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    position += kNumberBytes;
}

void LevelEditorSaveLoad::WriteFloatToBytes(std::span<uint8_t> bytes, size_t& position, float value) {
    // The bit pattern is stored, not a converted number, so no precision is lost: 1.0f is
    // 0x3F800000, written as 00 00 80 3F.
    WriteIntToBytes(bytes, position, std::bit_cast<int32_t>(value));
}

int32_t LevelEditorSaveLoad::ReadIntFromBytes(std::span<const uint8_t> bytes, size_t& position) {
    Need(bytes.size(), position, kNumberBytes, "numbers");
    uint32_t bits = 0;
    for (size_t i = 0; i < kNumberBytes; ++i) {
        // Widened before the shift, since a byte promoted to int could be shifted into the sign
        // bit at i = 3.
        bits |= static_cast<uint32_t>(bytes[position + i]) << (8 * i);
    }
    position += kNumberBytes;
    return static_cast<int32_t>(bits);
}

float LevelEditorSaveLoad::ReadFloatFromBytes(std::span<const uint8_t> bytes, size_t& position) {
    return std::bit_cast<float>(ReadIntFromBytes(bytes, position));
}

void LevelEditorSaveLoad::WriteSaveableObject(std::span<uint8_t> bytes, size_t& position,
                                              const SaveableObjectData& object) {
    WriteIntToBytes(bytes, position, object.SaveableType);
    WriteFloatToBytes(bytes, position, object.X);
    WriteFloatToBytes(bytes, position, object.Y);
    WriteFloatToBytes(bytes, position, object.ZRotation);
}

SaveableObjectData LevelEditorSaveLoad::ReadSaveableObject(std::span<const uint8_t> bytes, size_t& position) {
    Need(bytes.size(), position, kObjectBytes, "objects");
    int32_t type = ReadIntFromBytes(bytes, position);
    float x = ReadFloatFromBytes(bytes, position);
    float y = ReadFloatFromBytes(bytes, position);
    float rotation = ReadFloatFromBytes(bytes, position);
    return SaveableObjectData::Create(type, x, y, rotation);
}

void LevelEditorSaveLoad::WriteSaveableLandscape(std::span<uint8_t> bytes, size_t& position,
                                                 const SaveableLandscapeData& landscape) {
    size_t count = landscape.Points().size();
    // Only one count is stored for the three lists, so lists of unequal length could not be told
    // apart on reading.
    if (landscape.LeftTangents().size() != count || landscape.RightTangents().size() != count) {
        throw LevelDataError("A ground piece needs a left and a right tangent for each of its points");
    }
    WriteCount(bytes, position, count);
    WriteIntToBytes(bytes, position, landscape.IsOpen() ? 1 : 0);
    WritePoints(bytes, position, landscape.Points());
    WritePoints(bytes, position, landscape.LeftTangents());
    WritePoints(bytes, position, landscape.RightTangents());
}

SaveableLandscapeData LevelEditorSaveLoad::ReadSaveableLandscape(std::span<const uint8_t> bytes, size_t& position) {
    int32_t storedCount = ReadIntFromBytes(bytes, position);
    bool isOpen = ReadIntFromBytes(bytes, position) > 0;
    size_t count = storedCount > 0 ? static_cast<size_t>(storedCount) : 0;
    // Both header numbers are already read, so this covers the three lists alone: 2 points need 3
    // * 2 * 8 = 48 bytes, 56 with the header. A stored count of zero or less gives three empty
    // lists.
    Need(bytes.size(), position, 3 * static_cast<uint64_t>(count) * kPointBytes, "ground");
    auto points = ReadPoints(bytes, position, count);
    auto leftTangents = ReadPoints(bytes, position, count);
    auto rightTangents = ReadPoints(bytes, position, count);
    return SaveableLandscapeData::Create(isOpen, std::move(points), std::move(leftTangents), std::move(rightTangents));
}

void LevelEditorSaveLoad::WriteSaveableHint(std::span<uint8_t> bytes, size_t& position, const SaveableHintData& hint) {
    WriteCount(bytes, position, hint.Points().size());
    WritePoints(bytes, position, hint.Points());
}

SaveableHintData LevelEditorSaveLoad::ReadSaveableHint(std::span<const uint8_t> bytes, size_t& position) {
    size_t count = ReadCount(bytes, position, kPointBytes, "hint");
    return SaveableHintData::Create(ReadPoints(bytes, position, count));
}

// The buffer starts at the size limit and is cut to the bytes used at the end, so a level that is
// too large throws from a writer and no partial result is returned. An empty level takes 24 bytes:
// three settings and three counts.
std::vector<uint8_t> LevelEditorSaveLoad::EncodeLevel(const LevelDataContainer& level) {
    std::vector<uint8_t> buffer(kMaxLevelBytes, 0);
    size_t position = 0;
    WriteIntToBytes(buffer, position, static_cast<int32_t>(level.EnvironmentType()));
    WriteFloatToBytes(buffer, position, level.CameraOrthoSize());
    WriteIntToBytes(buffer, position, level.WaterEnabled() ? 1 : 0);
    WriteCount(buffer, position, level.SaveableObjects().size());
    for (const auto& object : level.SaveableObjects()) {
        WriteSaveableObject(buffer, position, object);
    }
    WriteCount(buffer, position, level.SaveableLandscape().size());
    for (const auto& landscape : level.SaveableLandscape()) {
        WriteSaveableLandscape(buffer, position, landscape);
    }
    WriteSaveableHint(buffer, position, level.SaveableHint());
    buffer.resize(position);
    return buffer;
}

LevelDataContainer LevelEditorSaveLoad::DecodeLevel(std::span<const uint8_t> bytes) {
    size_t position = 0;
    LevelDataContainer level;
    level.SetEnvironmentType(static_cast<LevelEnvironmentType>(ReadIntFromBytes(bytes, position)));
    level.SetCameraOrhoSize(ReadFloatFromBytes(bytes, position));
    level.SetWaterEnabled(ReadIntFromBytes(bytes, position) > 0);
    size_t objects = ReadCount(bytes, position, kObjectBytes, "objects");
    for (size_t i = 0; i < objects; ++i) {
        level.AddSaveableObjectData(ReadSaveableObject(bytes, position));
    }
    // Eight bytes is only the least a piece can take; each piece checks the room for its own
    // points when it is read.
    size_t pieces = ReadCount(bytes, position, kLandscapeHeaderBytes, "ground");
    for (size_t i = 0; i < pieces; ++i) {
        level.AddSaveableLandscapeData(ReadSaveableLandscape(bytes, position));
    }
    level.SetSaveableHint(ReadSaveableHint(bytes, position));
    return level;
}

}  // namespace lv
