// Feeds arbitrary bytes to the save reader as every kind of record. The seeds in corpus/save_reader are save
// files of the game; see tests/core/saves/save_corpus_test.cpp.
#include <cstddef>
#include <cstdint>

#include "fuzz/save_reader_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lv::test::ReadAsEveryRecord(std::span<const uint8_t>(data, size));
    return 0;
}
