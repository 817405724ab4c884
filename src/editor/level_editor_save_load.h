#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "editor/level_data_container.h"
#include "engine/core/errors.h"

namespace lv {

/// Bytes that do not hold a whole level, or a level too large to be stored.
class LevelDataError : public eng::Error {
public:
    using eng::Error::Error;
};

/// The byte form of a user level, the same in the player's own list and in the online collection. Every number is
/// 4 bytes, least significant first: an int32 in two's complement, a float32 as its bit pattern, a bool as the
/// int32 1 or 0 (read as true when above 0). In order: environment, camera size, water flag; the object count and
/// the objects (kind id, x, y, degrees); the ground piece count and the pieces (point count P, open flag, then P
/// points, P left tangents and P right tangents, each x and y); the hint point count and the hint points. Nothing
/// else: no header, version or padding, and bytes after the last hint point are ignored.
class LevelEditorSaveLoad {
public:
    /// The most bytes a level may take.
    static constexpr size_t kMaxLevelBytes = 102'400;

    /// The level's bytes. Throws LevelDataError when they would be longer than kMaxLevelBytes, or when a ground
    /// piece's tangent lists are not as long as its point list (only the point count is stored).
    [[nodiscard]] static std::vector<uint8_t> EncodeLevel(const LevelDataContainer& level);
    /// The level those bytes hold, its values taken unchanged. Throws LevelDataError when the bytes end before
    /// the level does; a count is checked against the bytes left before anything is made for it. A negative
    /// count holds no records.
    [[nodiscard]] static LevelDataContainer DecodeLevel(std::span<const uint8_t> bytes);

    // The field writers and readers move `position` past what they write or read; they throw LevelDataError
    // instead of going past the end of `bytes`.
    static void WriteIntToBytes(std::span<uint8_t> bytes, size_t& position, int32_t value);
    static void WriteFloatToBytes(std::span<uint8_t> bytes, size_t& position, float value);
    [[nodiscard]] static int32_t ReadIntFromBytes(std::span<const uint8_t> bytes, size_t& position);
    [[nodiscard]] static float ReadFloatFromBytes(std::span<const uint8_t> bytes, size_t& position);
    static void WriteSaveableObject(std::span<uint8_t> bytes, size_t& position, const SaveableObjectData& object);
    [[nodiscard]] static SaveableObjectData ReadSaveableObject(std::span<const uint8_t> bytes, size_t& position);
    static void WriteSaveableLandscape(std::span<uint8_t> bytes, size_t& position,
                                       const SaveableLandscapeData& landscape);
    [[nodiscard]] static SaveableLandscapeData ReadSaveableLandscape(std::span<const uint8_t> bytes, size_t& position);
    static void WriteSaveableHint(std::span<uint8_t> bytes, size_t& position, const SaveableHintData& hint);
    [[nodiscard]] static SaveableHintData ReadSaveableHint(std::span<const uint8_t> bytes, size_t& position);
};

}  // namespace lv
