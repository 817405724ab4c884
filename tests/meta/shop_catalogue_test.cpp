#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/device/display.h"
#include "engine/render/sprite.h"
#include "meta/items/scriptable_database.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(LV_SOURCE_DIR) / "content";

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

/// Characters, not bytes: Russian names take two bytes a letter.
size_t Letters(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

/// The shop's catalogues as the game loads them, with the game's picture reader, and the texts and rewards they
/// are weighed against.
class ShippedCataloguesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _content = &_engine.AddModule<eng::Content>(eng::Content::FindRoot());
        _engine.AddModule<eng::SceneLoader>(_engine);
        eng::DisplayOptions options;
        options.headless = true;
        auto& display = _engine.AddModule<eng::Display>(options);
        eng::RegisterSpriteLoader(*_content, display);
        eng::RegisterRecordAssets<HatDatabase>(_engine);
        eng::RegisterRecordAssets<SkinDatabase>(_engine);
        hats = _content->Load<HatDatabase>("config/hats");
        skins = _content->Load<SkinDatabase>("config/skins");
    }

    /// The hats for money, in shop order: every hat after the empty one that no collection holds back.
    [[nodiscard]] std::vector<const HatDatabase::DatabaseEntry*> HatsForMoney() const {
        std::vector<const HatDatabase::DatabaseEntry*> found;
        for (size_t i = 1; i < hats->Items().size(); ++i) {
            if (hats->Items()[i].GetVariant(0)->unlockCollectibleItem.empty()) {
                found.push_back(&hats->Items()[i]);
            }
        }
        return found;
    }

    void ExpectLoads(const PictureRef& picture, const std::string& entry) {
        EXPECT_NE(_content->Load<eng::Sprite>(picture.key), nullptr) << entry << ": " << picture.key;
    }

    eng::Engine _engine;
    eng::Content* _content = nullptr;
    std::shared_ptr<HatDatabase> hats;
    std::shared_ptr<SkinDatabase> skins;
};

TEST_F(ShippedCataloguesTest, TheEmptyHatComesFirstAndEveryOtherEntryHasAllItsPictures) {
    ASSERT_FALSE(hats->Items().empty());
    EXPECT_EQ(hats->SaveFilename(), "HatDatabase");
    EXPECT_EQ(skins->SaveFilename(), "SkinDatabase");
    auto empty = hats->Items().front().GetVariant(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(hats->Items().front().Name(), "NoHat");
    EXPECT_FALSE(empty->sprite.IsValid() || empty->leg.IsValid() || empty->cloak.IsValid() || empty->tail.IsValid());
    EXPECT_EQ(empty->Price(), 0);

    for (size_t i = 1; i < hats->Items().size(); ++i) {
        const auto& entry = hats->Items()[i];
        auto hat = entry.GetVariant(0);
        ASSERT_NE(hat, nullptr) << entry.Name();
        // The page shows the hat itself; the cloak, legs and tail are optional.
        ASSERT_TRUE(hat->sprite.IsValid()) << entry.Name();
        hat->ForEachPicture([&](PictureRef& picture) {
            if (picture.IsValid()) {
                ExpectLoads(picture, entry.Name());
            }
        });
    }
    int withPieces = 0;
    for (const auto& entry : hats->Items()) {
        auto hat = entry.GetVariant(0);
        withPieces += hat->cloak.IsValid() || hat->leg.IsValid() || hat->tail.IsValid() ? 1 : 0;
    }
    EXPECT_GE(withPieces, 2) << "some hats come with a cloak, legs or a tail";

    EXPECT_EQ(skins->Items().front().GetVariant(0)->neutral.key, "art/cat/face-neutral") << "the cat's own face";
    for (const auto& entry : skins->Items()) {
        auto skin = entry.GetVariant(0);
        ASSERT_NE(skin, nullptr) << entry.Name();
        // Every pose shows one of these faces: a skin without one would leave the cat faceless there.
        skin->ForEachPicture([&](PictureRef& picture) {
            ASSERT_TRUE(picture.IsValid()) << entry.Name();
            ExpectLoads(picture, entry.Name());
        });
        EXPECT_TRUE(skin->unlockCollectibleItem.empty()) << entry.Name() << ": skins are sold, not collected";
    }
    EXPECT_GE(HatsForMoney().size(), 12U);
    EXPECT_EQ(skins->Items().size(), 8U);
}

TEST_F(ShippedCataloguesTest, EachCollectionHatWaitsForAllThePiecesOfItsOwnHat) {
    std::vector<std::string> collectibles;
    for (const auto& entry : hats->Items()) {
        auto hat = entry.GetVariant(0);
        if (hat->unlockCollectibleItem.empty()) {
            continue;
        }
        auto file = kContent / (hat->unlockCollectibleItem + ".json");
        ASSERT_TRUE(fs::exists(file)) << entry.Name() << ": " << hat->unlockCollectibleItem;
        auto info = Read(file);
        EXPECT_EQ(info.value("collectiblesType", ""), "HatWithoutPoster") << entry.Name() << " waits for a poster";
        EXPECT_GE(info.value("maxAmount", 1), 2) << entry.Name() << " comes with its first piece";
        EXPECT_EQ(info.value("sprite", ""), hat->sprite.key) << entry.Name() << " is not the hat collected";
        collectibles.push_back(hat->unlockCollectibleItem);
    }
    EXPECT_EQ(collectibles.size(), 6U);
    std::sort(collectibles.begin(), collectibles.end());
    EXPECT_EQ(std::adjacent_find(collectibles.begin(), collectibles.end()), collectibles.end())
        << "two hats wait for the same pieces";
}

TEST_F(ShippedCataloguesTest, EveryNameHasAShortTermInBothLanguages) {
    std::vector<std::string> names;
    for (const auto& entry : hats->Items()) {
        names.push_back(entry.Name());
    }
    for (const auto& entry : skins->Items()) {
        names.push_back(entry.Name());
    }
    for (const char* language : {"en", "ru"}) {
        auto terms = Read(kContent / "locale" / (std::string(language) + ".json"));
        for (const auto& name : names) {
            std::string text = terms.value("hat_" + name, "");
            EXPECT_FALSE(text.empty()) << language << ": hat_" << name;
            // A longer caption no longer fits a tile on one line and runs into its picture.
            EXPECT_LE(Letters(text), 11U) << language << ": " << text;
        }
    }
}

TEST_F(ShippedCataloguesTest, PricesClimbFromFiveLevelsToMostOfTheNormalRoadmap) {
    // What a player who wins each level with three stars at the first try has earned after `levels` levels.
    int perLevel = 3 * Read(kContent / "config/economy_settings.json").value("rewardPerStar", 0);
    ASSERT_GT(perLevel, 0);
    auto earned = [perLevel](int levels) { return levels * perLevel; };
    int roadmap = static_cast<int>(std::distance(fs::directory_iterator(kContent / "levels/Normal"), {}));
    ASSERT_GT(roadmap, 100);

    auto forMoney = HatsForMoney();
    ASSERT_FALSE(forMoney.empty());
    std::vector<int> prices;
    for (const auto* entry : forMoney) {
        prices.push_back(entry->GetVariant(0)->Price());
    }
    EXPECT_GE(prices.front(), earned(3));
    EXPECT_LE(prices.front(), earned(5)) << "the first hat is in reach after about five levels";
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end(), std::less_equal<>()))
        << "the page shows the hats for money from the cheapest up";
    // Bought one after another, the last hat is paid for late in the roadmap, though not after its end.
    int all = std::accumulate(prices.begin(), prices.end(), 0);
    EXPECT_GE(all, earned(roadmap * 6 / 10));
    EXPECT_LE(all, earned(roadmap * 9 / 10));

    // The rest lies within the same range: nothing is free but the starting items, nothing dearer than the last.
    auto within = [&](const std::string& name, int price) {
        EXPECT_GE(price, prices.front()) << name;
        EXPECT_LE(price, prices.back()) << name;
    };
    for (const auto& entry : hats->Items()) {
        if (auto hat = entry.GetVariant(0); !hat->unlockCollectibleItem.empty()) {
            within(entry.Name(), hat->Price());
        }
    }
    EXPECT_EQ(skins->Items().front().GetVariant(0)->Price(), 0);
    for (size_t i = 1; i < skins->Items().size(); ++i) {
        within(skins->Items()[i].Name(), skins->Items()[i].GetVariant(0)->Price());
    }
}

}  // namespace
}  // namespace lv
