/*
 * Gives each test a new temporary folder and small helpers to read, write and list files directly,
 * so that a test can check the disk without relying on the classes it tests.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lv::test {

/// A persistent data folder of the test's own, removed afterwards.
class SaveTestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string and
        // holds the real path only after the call.
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "lunavessa-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _data = pattern;
        // Only the path is set. The folder is not created, because several tests check who creates
        // it and when.
        _saves = _data / "GameData";
    }
    void TearDown() override { std::filesystem::remove_all(_data); }

    static std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
        // A file that is missing or cannot be opened gives an empty vector, the same as an empty
        // file.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(path.parent_path());
        // Replaces any earlier content. The stream is a temporary, so it is closed at the end of
        // this statement and the bytes can be read right after it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    /// Every file under `folder`, as paths relative to it, sorted.
    static std::vector<std::string> FilesUnder(const std::filesystem::path& folder) {
        std::vector<std::string> files;
        // Throws if `folder` does not exist, so call this only once something has been created
        // there.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_directory()) {
                files.push_back(std::filesystem::relative(entry.path(), folder).string());
            }
        }
        // Directory iteration has no defined order, and the tests compare with fixed lists.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::filesystem::path _data;
    std::filesystem::path _saves;
};

}  // namespace lv::test
