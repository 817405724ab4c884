// Feeds random strokes and outlines to the ground's polygon geometry. The seeds in corpus/polygon_utils are the
// shapes of tests/editor/polygon_utils_test.cpp; run with -timeout so that a split that outruns its step limit
// shows as a hang.
#include <cstddef>
#include <cstdint>

#include "fuzz/polygon_utils_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lv::test::FeedShape(std::span<const uint8_t>(data, size));
    return 0;
}
