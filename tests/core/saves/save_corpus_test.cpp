#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/saves/save_format.h"
#include "core/saves/test_records.h"
#include "fuzz/save_reader_input.h"

// The seed files of the save reader's fuzz target are save files of this program. They are made here: run this
// test with LV_WRITE_SAVE_SEEDS=1 to write them again after adding a record kind. Since they stay committed, they
// are also files of an earlier build, which every later build must still read.
namespace lv {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(LV_SOURCE_DIR) / "tests/fuzz/corpus/save_reader";

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Seed {
    std::string file;
    std::vector<uint8_t> bytes;
    std::function<void(std::span<const uint8_t>)> expectSame;
};

template <class T>
Seed MakeSeed(std::string file, T record) {
    auto bytes = EncodeSave(record);
    return {std::move(file), std::move(bytes),
            [record](std::span<const uint8_t> stored) { EXPECT_TRUE(DecodeSave<T>(stored) == record); }};
}

std::vector<Seed> Seeds() {
    test::SettingsRecord settings;
    settings._soundEnabled = false;
    settings._musicEnabled = false;
    std::vector<test::BoughtItemRecord> unlocks = {{"Crown", {0, 2}}, {"Сap", {}}, {"Bow", {1}}};
    return {
        MakeSeed("every_kind", test::FilledRecord()),
        MakeSeed("every_kind_fresh", test::EveryKindRecord{}),
        MakeSeed("settings", settings),
        MakeSeed("quest", test::QuestRecord{"Roadmap3", 4, {25, 2}, true}),
        MakeSeed("nodes", test::NodeChain(4)),
        MakeSeed("unlocks", unlocks),
    };
}

TEST(SaveCorpusTest, SeedFilesStillReadAsTheirRecords) {
    bool write = std::getenv("LV_WRITE_SAVE_SEEDS") != nullptr;
    for (const Seed& seed : Seeds()) {
        fs::path path = kCorpus / seed.file;
        if (write) {
            fs::create_directories(kCorpus);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(seed.bytes.data()),
                       static_cast<std::streamsize>(seed.bytes.size()));
        }
        ASSERT_TRUE(fs::exists(path)) << path << " is missing; LV_WRITE_SAVE_SEEDS=1 writes it";
        SCOPED_TRACE(seed.file);
        std::vector<uint8_t> stored = ReadFile(path);
        seed.expectSame(stored);
        // The second reader of the format checks these files, so they must be what this build writes. When a
        // change to the writer is meant, write them again, and keep the old ones beside them if they differ.
        EXPECT_TRUE(stored == seed.bytes) << "this build writes other bytes; LV_WRITE_SAVE_SEEDS=1 writes them";
    }
}

// Every file of the corpus, the seeds and whatever inputs the fuzzer found worth keeping, goes through the reader
// on every test run.
TEST(SaveCorpusTest, ReaderSurvivesTheWholeCorpus) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        SCOPED_TRACE(entry.path().string());
        test::ReadAsEveryRecord(ReadFile(entry.path()));
        ++files;
    }
    EXPECT_GE(files, static_cast<int>(Seeds().size()));
}

}  // namespace
}  // namespace lv
