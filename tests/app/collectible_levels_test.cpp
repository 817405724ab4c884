/*
 * Checks the shipped content for consistency straight from its JSON files, without starting an
 * engine. One walk over the level folders gathers which levels hold which collectible, and each
 * test runs that walk afresh and compares the result with a different part of the configuration:
 * the map marks in one, the described collectibles in the other.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace lv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty input, which the parser rejects by throwing, so a
// missing file fails the test instead of passing as an empty object.
nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

const fs::path kContent = fs::path(LV_SOURCE_DIR) / "content";

/// The collectibles the shipped levels hold: per roadmap, the level numbers; per item, the levels holding it.
struct Holdings {
    // Sets, so a level with two collectibles still counts once for its roadmap.
    std::map<std::string, std::set<int>> levelsByRoadmap;
    std::map<std::string, std::set<std::string>> levelsByItem;
    std::vector<std::string> outOfReach;
};

Holdings ReadHoldings() {
    // Where a finger can reach: inside the view and below the top bar.
    constexpr double kEdge = 4.6;
    // Both comparisons with these limits are strict: an object at (4.6, 6.5) is still in reach,
    // one at (4.7, 0) is not.
    constexpr double kTopOfPlay = 6.5;
    Holdings holdings;
    for (const auto& folder : fs::directory_iterator(kContent / "levels")) {
        std::string roadmap = folder.path().filename().string();
        for (const auto& file : fs::directory_iterator(folder.path())) {
            std::string level = roadmap + "/" + file.path().stem().string();
            auto scene = Read(file.path());
            for (const auto& object : scene["objects"]) {
                if (!object.value("template", "").starts_with("templates/collectibles/")) {
                    continue;
                }
                // The file's stem has to begin with a number, or `stoi` throws.
                holdings.levelsByRoadmap[roadmap].insert(std::stoi(file.path().stem().string()));
                std::string item = "?";
                // A component without the key passes the current value on, so the last one that
                // has it decides. With none, "?" stays and makes the item count in
                // EveryCollectionCanBeCompleted fail.
                for (const auto& component : object.value("components", nlohmann::json::array())) {
                    item = component.value("collectibleItemInfo", item);
                }
                holdings.levelsByItem[item].insert(level);
                auto at = object.value("position", std::vector<double>{0, 0});
                if (std::abs(at[0]) > kEdge || at[1] > kTopOfPlay) {
                    holdings.outOfReach.push_back(level);
                }
            }
        }
    }
    return holdings;
}

TEST(CollectibleLevels, TheMapMarksListExactlyTheLevelsThatHoldACollectible) {
    auto holdings = ReadHoldings();
    auto config = Read(kContent / "config/levels_notifications.json");
    std::set<std::string> listed;
    for (const auto& entry : config["entries"]) {
        std::string roadmap = entry["roadmap"];
        listed.insert(roadmap);
        auto numbers = entry["levelsWithCollectible"].get<std::vector<int>>();
        // Comparing as sets ignores order but also hides repeats, hence the size check that
        // follows: {3, 3, 5} equals {3, 5} as a set, yet has three entries against two.
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), holdings.levelsByRoadmap[roadmap]) << roadmap;
        EXPECT_EQ(numbers.size(), holdings.levelsByRoadmap[roadmap].size()) << roadmap << " lists a level twice";
    }
    EXPECT_EQ(listed, (std::set<std::string>{"Normal", "Space", "Water", "Jungle"}));
    // The message is built only when the check fails, so `front()` is not reached on an empty
    // list.
    EXPECT_TRUE(holdings.outOfReach.empty()) << holdings.outOfReach.front() << " holds one out of reach";
}

TEST(CollectibleLevels, EveryCollectionCanBeCompleted) {
    auto holdings = ReadHoldings();
    int items = 0;
    for (const auto& file : fs::directory_iterator(kContent / "config/collectibles")) {
        auto info = Read(file.path());
        std::string key = "config/collectibles/" + file.path().stem().string();
        // A hat's pieces count once per level, so each piece needs a level of its own.
        EXPECT_GE(holdings.levelsByItem[key].size(), static_cast<size_t>(info.value("maxAmount", 1))) << key;
        ++items;
    }
    // The lookups above have added an entry for each described item, even one that no level holds,
    // so the map can be larger than `items` only through a key that lacks a description.
    EXPECT_EQ(holdings.levelsByItem.size(), static_cast<size_t>(items))
        << "a level holds an item that is not described";
}

}  // namespace
}  // namespace lv
