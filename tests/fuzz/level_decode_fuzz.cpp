// Feeds arbitrary bytes to the user level decoder. The seeds in corpus/level_decode are levels of the game; see
// tests/editor/level_corpus_test.cpp.
#include <cstddef>
#include <cstdint>

#include "fuzz/level_decode_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lv::test::DecodeAsLevel(std::span<const uint8_t>(data, size));
    return 0;
}
