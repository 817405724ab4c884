#include <gtest/gtest.h>

#include "core/config/asset_kinds.h"
#include "core/config/configurations.h"
#include "core/config/settings.h"
#include "engine/core/log.h"

namespace lv {
namespace {

// The objects are built directly, with no content read, so the values come from the classes
// themselves.
TEST(ConfigTest, UnauthoredSettingsGiveTheCodeDefaults) {
    GlobalSettings global;
    EXPECT_EQ(global.BuildType(), BuildType::Global);
    EXPECT_FALSE(global.DevelopmentBuild());
    EXPECT_EQ(global.InterstitialCooldown(), 50);
    EconomySettings economy;
    EXPECT_EQ(economy.RewardPerStar(), 0);
    EXPECT_EQ(economy.PublishLevelCoinsPrice(), 30);
    EXPECT_EQ(EditorSettings().MaxSimilarObjects(), 5);
}

struct Tagged final : ITaggedObject<int> {
    std::string tag;
    int value;
    Tagged(std::string t, int v) : tag(std::move(t)), value(v) {}
    const std::string& Tag() const override { return tag; }
    const int& Value() const override { return value; }
};

class Numbers final : public TagDatabase<int> {
public:
    std::vector<Tagged> entries;
    std::shared_ptr<TagDatabase<int>> parent;
    std::shared_ptr<TagDatabase<int>> InheritFrom() const override { return parent; }
    // The pointers lead into `entries` and hold only until that vector grows or is replaced.
    std::vector<const ITaggedObject<int>*> GetAllValues() const override {
        std::vector<const ITaggedObject<int>*> all;
        for (auto& entry : entries) {
            all.push_back(&entry);
        }
        return all;
    }
};

TEST(ConfigTest, TagDatabasesFallBackToTheirParentAndRefuseRepeatedTags) {
    auto base = std::make_shared<Numbers>();
    base->entries = {{"gold", 7}};
    auto child = std::make_shared<Numbers>();
    child->entries = {{"silver", 3}};
    child->parent = base;
    int value = 0;
    // "gold" is only in the parent, while "tin" is in neither, so the lookup fails only after both
    // have been tried.
    EXPECT_TRUE(child->TryGetValue("gold", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(child->TryGetValue("tin", value));
    // The repeat is within one database. It is noticed when the dictionary is rebuilt, hence the
    // explicit call.
    child->entries.push_back({"silver", 4});
    EXPECT_THROW(child->ReinitializeDictionary(), eng::Error);
}

// The numbers matter: the warning checked below names the missing asset by its value, 201.
enum class Tune { Sunny = 101, Floating = 201 };

TEST(ConfigTest, AnAssetCollectionFallsBackToItsFirstEntryWithAWarning) {
    AAssetCollection<Tune, std::string> music;
    music._entries = {{Tune::Sunny, "sunny"}};
    eng::LogCapture log;
    EXPECT_EQ(music.GetMusic(Tune::Sunny), "sunny");
    EXPECT_EQ(music.GetMusic(Tune::Floating), "sunny");
    // One warning for two lookups shows that the direct hit logged none.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Can't find asset of type 201", eng::LogLevel::Warning));
}

}  // namespace
}  // namespace lv
