#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/saves/save_format.h"
#include "core/saves/test_records.h"

namespace lv::test {

/// Reads `bytes` as each kind of record the tests know. Refusing them with SaveFormatError is fine; anything else
/// (another exception, a crash, a sanitizer's report, a hang) is a fault of the reader.
inline void ReadAsEveryRecord(std::span<const uint8_t> bytes) {
    auto read = [bytes]<class T>(T*) {
        try {
            (void)DecodeSave<T>(bytes);
        } catch (const SaveFormatError&) {
        }
    };
    read(static_cast<EveryKindRecord*>(nullptr));
    read(static_cast<SettingsRecord*>(nullptr));
    read(static_cast<QuestRecord*>(nullptr));
    read(static_cast<NodeRecord*>(nullptr));
    read(static_cast<std::vector<BoughtItemRecord>*>(nullptr));
}

}  // namespace lv::test
