#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/level_editor_save_load.h"
#include "editor/level_records.h"
#include "fuzz/level_decode_input.h"

// The seed files of the level decoder's fuzz target are levels written by this program. Run this test with
// LV_WRITE_LEVEL_SEEDS=1 to write them again. Since they stay committed, they are also levels stored by an earlier
// build, which every later build must still read as they were.
namespace lv {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(LV_SOURCE_DIR) / "tests/fuzz/corpus/level_decode";

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::pair<std::string, LevelDataContainer>> Seeds() {
    LevelDataContainer empty;
    empty.SetCameraOrhoSize(7.5F);
    empty.SetWaterEnabled(true);
    LevelDataContainer meadow;
    meadow.SetCameraOrhoSize(8);
    meadow.AddSaveableObjectData(SaveableObjectData::Create(0, -2, -1.5F, 0));
    meadow.AddSaveableObjectData(SaveableObjectData::Create(2, 3, 2, 180));
    meadow.AddSaveableLandscapeData(SaveableLandscapeData::Create(false, {{-8, -5}, {8, -5}, {8, -3}, {-8, -3}},
                                                                  {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
                                                                  {{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    meadow.SetSaveableHint(SaveableHintData::Create({{-3, 0}, {-2, 1}, {-1, 0}}));
    return {{"empty", empty}, {"meadow", meadow}, {"every_field", test::FullLevel()}};
}

TEST(LevelCorpusTest, SeedFilesStillDecodeToTheirLevels) {
    bool write = std::getenv("LV_WRITE_LEVEL_SEEDS") != nullptr;
    for (const auto& [file, level] : Seeds()) {
        SCOPED_TRACE(file);
        fs::path path = kCorpus / file;
        std::vector<uint8_t> bytes = LevelEditorSaveLoad::EncodeLevel(level);
        if (write) {
            fs::create_directories(kCorpus);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        ASSERT_TRUE(fs::exists(path)) << path << " is missing; LV_WRITE_LEVEL_SEEDS=1 writes it";
        std::vector<uint8_t> stored = ReadFile(path);
        EXPECT_EQ(LevelEditorSaveLoad::DecodeLevel(stored), level);
        EXPECT_TRUE(stored == bytes) << "this build writes other bytes for the same level";
    }
}

// Every file of the corpus, the seeds and whatever the fuzzer found worth keeping, goes through the decoder on
// every test run.
TEST(LevelCorpusTest, DecoderSurvivesTheWholeCorpus) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        SCOPED_TRACE(entry.path().string());
        test::DecodeAsLevel(ReadFile(entry.path()));
        ++files;
    }
    EXPECT_GE(files, static_cast<int>(Seeds().size()));
}

}  // namespace
}  // namespace lv
