/*
 * Logs events through `LocalAnalyticsSdk` into a temporary folder and reads the file back, one
 * JSON document per line. The engine's clock starts at a fixed time and is not advanced here, so
 * the time in a line can be compared as exact text. `Lines` parses into `ordered_json`, which
 * keeps keys in file order, so a `dump()` comparison also checks the order of the parameters.
 */
#include "platform/analytics/local_analytics_sdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "support/temp_folder.h"

namespace lv {
namespace {

class LocalAnalyticsTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>(eng::LocalDateTime{2026, 3, 1, 12, 5, 9})};
    test::TempFolder data{"lv-analytics-file-test"};

    std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<nlohmann::ordered_json> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::ordered_json::parse(line));  // a cut line would not parse
        }
        return lines;
    }
};

TEST_F(LocalAnalyticsTest, EachEventIsOneJsonLineWithItsTimeAndItsParametersInOrder) {
    LocalAnalyticsSdk sdk(data.Path() / "new folder");
    EXPECT_TRUE(sdk.CheckDependenciesAsync().Result()) << "the missing folder is made";
    sdk.LogEvent("level_passed", {{"roadmap", "Normal"}, {"level_number", 7}, {"attempts", 2}});
    sdk.LogEvent("ad_impression", {{"value", 0.25}, {"currency", "USD"}});
    // The line break must be written escaped, or this event would span two lines and `Lines` would
    // fail to parse it. The byte 0xff is not valid UTF-8, which the parser rejects, so it cannot
    // reach the file as it is. The check below compares the first nine bytes, up to and including
    // the line break.
    sdk.LogEvent("coppa", {{"enabled", "say \"hi\"\n\xff"}});  // quotes, a line break and a stray byte

    auto lines = Lines(sdk.File());
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].dump(), R"({"time":"2026-03-01T12:05:09","event":"level_passed",)"
                               R"("params":{"roadmap":"Normal","level_number":7,"attempts":2}})");
    EXPECT_EQ(lines[1]["params"].dump(), R"({"value":0.25,"currency":"USD"})");
    EXPECT_EQ(lines[2]["params"]["enabled"].get<std::string>().substr(0, 9), "say \"hi\"\n");
}

TEST_F(LocalAnalyticsTest, TheFileStaysBoundedByDroppingItsOlderLines) {
    constexpr uintmax_t kLimit = 2000;
    LocalAnalyticsSdk sdk(data.Path(), kLimit);
    for (int i = 0; i < 300; ++i) {
        sdk.LogEvent("collect_item", {{"item_name", "poster_meadow"}, {"item_amount", i}});
        ASSERT_LE(std::filesystem::file_size(sdk.File()), kLimit) << "after event " << i;
    }
    auto lines = Lines(sdk.File());
    EXPECT_GE(std::filesystem::file_size(sdk.File()), kLimit / 4) << "about half the limit is kept at a cut";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["params"]["item_amount"], 300 - static_cast<int>(lines.size() - i))
            << "newest kept, in order";
    }

    // A later run appends to what is left.
    LocalAnalyticsSdk again(data.Path(), kLimit);
    again.LogEvent("age", {{"value", 30}});
    EXPECT_EQ(Lines(again.File()).back()["event"], "age");
}

TEST_F(LocalAnalyticsTest, AFileThatCannotBeWrittenCostsOneWarning) {
    std::ofstream(data.Path() / "taken") << "a file where the folder should be";
    LocalAnalyticsSdk sdk(data.Path() / "taken");
    eng::LogCapture log;
    EXPECT_FALSE(sdk.CheckDependenciesAsync().Result());
    sdk.LogEvent("age", {{"value", 30}});
    sdk.LogEvent("age", {{"value", 31}});
    // The count spans the check and both events, so the three failures together may log one
    // warning.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace lv
