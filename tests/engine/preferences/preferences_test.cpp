#include "engine/preferences/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    // One folder per test: the tests run side by side.
    fs::path folder =
        fs::path(::testing::TempDir()) /
        ("lunavessa-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path file = folder / Preferences::kFileName;
    fs::path temporary = fs::path(file.string() + ".tmp");

    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::string Read(const fs::path& path) const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PreferencesTest, ValuesSurviveAReloadWithTheirKinds) {
    {
        Preferences preferences(folder);  // the folder is made when first written
        EXPECT_FALSE(preferences.HasKey("userAge"));
        EXPECT_EQ(preferences.GetInt("userAge", -1), -1);
        preferences.SetInt("userAge", 12);
        preferences.SetFloat("volume", 0.3f);
        preferences.SetString("name", "Кот \"Luna\"");
        preferences.SetInt("gone", 1);
        preferences.DeleteKey("gone");
        preferences.SetFloat("kind", 2.5f);
        preferences.SetString("kind", "text now");
    }
    Preferences reloaded(folder);
    EXPECT_EQ(reloaded.GetInt("userAge"), 12);
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.3f);
    EXPECT_EQ(reloaded.GetString("name"), "Кот \"Luna\"");
    EXPECT_FALSE(reloaded.HasKey("gone"));
    EXPECT_EQ(reloaded.GetString("kind"), "text now");
    // Asked for as another kind, a value is missing.
    EXPECT_EQ(reloaded.GetFloat("userAge", -1), -1.f);
    EXPECT_EQ(reloaded.GetInt("kind", 7), 7);
    EXPECT_TRUE(reloaded.HasKey("kind"));

    reloaded.DeleteAll();
    EXPECT_FALSE(Preferences(folder).HasKey("userAge"));
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(PreferencesTest, AnInterruptedWriteLeavesTheOldFile) {
    {
        Preferences preferences(folder);
        preferences.SetInt("userAge", 9);
    }
    std::string before = Read(file);

    // A crash while writing leaves a partial temporary file beside the real one: it is not read.
    std::ofstream(temporary) << R"({"int": {"userAge": 4)";
    Preferences afterCrash(folder);
    EXPECT_EQ(afterCrash.GetInt("userAge"), 9);

    // When the new text cannot be written in full, the old file stays as it was.
    fs::remove(temporary);
    fs::create_directory(temporary);  // stands where the temporary file would go
    LogCapture log;
    afterCrash.SetInt("userAge", 30);
    EXPECT_FALSE(afterCrash.Save());
    EXPECT_TRUE(log.Contains("not saved", LogLevel::Error));
    EXPECT_EQ(afterCrash.GetInt("userAge"), 30);
    EXPECT_EQ(Read(file), before);
    EXPECT_EQ(Preferences(folder).GetInt("userAge"), 9);

    // Once writing works again the next change goes through, and nothing is left beside the file.
    fs::remove(temporary);
    afterCrash.SetInt("userAge", 31);
    EXPECT_EQ(Preferences(folder).GetInt("userAge"), 31);
    EXPECT_FALSE(fs::exists(temporary));

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "file", "text", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST_F(PreferencesTest, AnUnreadableFileIsLoggedAndStartsEmpty) {
    fs::create_directories(folder);
    std::ofstream(file) << "{ not json";
    LogCapture log;
    Preferences preferences(folder);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(preferences.HasKey("userAge"));
    preferences.SetInt("userAge", 15);
    EXPECT_EQ(Preferences(folder).GetInt("userAge"), 15);
}

}  // namespace
}  // namespace eng
