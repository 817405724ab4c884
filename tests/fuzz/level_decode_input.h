#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "editor/level_editor_save_load.h"

namespace lv::test {

/// Decodes `bytes` as a user level. Refusing them with LevelDataError is fine. A level that decodes must also
/// encode, and its bytes must decode to the same bytes again; anything else (another exception, a crash, a
/// sanitizer's report, a hang, bytes that change on the way round) is a fault of the codec.
inline void DecodeAsLevel(std::span<const uint8_t> bytes) {
    LevelDataContainer level;
    try {
        level = LevelEditorSaveLoad::DecodeLevel(bytes);
    } catch (const LevelDataError&) {
        return;
    }
    // What decodes never needs more bytes than it was read from, except for negative counts, which encode as 0
    // in as many bytes.
    if (bytes.size() > LevelEditorSaveLoad::kMaxLevelBytes) {
        return;
    }
    std::vector<uint8_t> encoded = LevelEditorSaveLoad::EncodeLevel(level);
    if (encoded.size() > bytes.size() ||
        LevelEditorSaveLoad::EncodeLevel(LevelEditorSaveLoad::DecodeLevel(encoded)) != encoded) {
        std::abort();
    }
}

}  // namespace lv::test
