/*
 * Runs CollectiblesService over a real SaveService in a test data folder and checks its counts,
 * its listeners and what survives a restart. Start builds a container, resolves the service and
 * initializes it. A second Start gets new objects that share only the data folder with the first,
 * so whatever they know was read from the save.
 */
#include "level/collectibles/collectibles_service_impl.h"

#include <gtest/gtest.h>

#include "core/saves/save_test_folder.h"
#include "engine/di/container_builder.h"

namespace lv {
namespace {

/// A collectible made in code.
class Item final : public ICollectibleItemInfo {
public:
    // The default maximum of 1 suits a one-off poster; the sprite reference stays empty.
    explicit Item(std::string id, int maxAmount = 1) : _id(std::move(id)), _max(maxAmount) {}
    const std::string& Id() const override { return _id; }
    lv::CollectiblesType CollectiblesType() const override { return lv::CollectiblesType::Poster; }
    int MaxAmount() const override { return _max; }
    const eng::ContentRef& Sprite() const override { return _sprite; }

private:
    std::string _id;
    int _max;
    eng::ContentRef _sprite;
};

class CollectiblesServiceTest : public test::SaveTestFolder {
protected:
    std::shared_ptr<SaveService> saves;
    std::shared_ptr<eng::Container> scope;
    // The save service and the container are kept in members so that they outlive this call;
    // another Start replaces both. No engine runs frames here, so initialization has to finish
    // without one.
    std::shared_ptr<CollectiblesService> Start() {
        saves = std::make_shared<SaveService>(_data);
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(saves).As<ISaveService>();
        builder.Register<CollectiblesService>().AsSelf();
        scope = builder.Build();
        auto service = scope->Resolve<CollectiblesService>();
        service->InitializeAsync().Result();
        return service;
    }
};

TEST_F(CollectiblesServiceTest, ACollectionCountsCallsListenersBeforeSavingAndSurvivesARestart) {
    auto service = Start();
    std::vector<std::string> heard;
    auto token = service->OnCollectItem.Add(
        [&](const std::string& sender, const ICollectibleItemInfo& item, const ICollectibleInfoData& data, int amount) {
            // The suffix " saved" is added if the save file already exists when the listener runs.
            // Its absence from the expected text proves that listeners are called before saving.
            // The two numbers are the new total and the amount just added.
            heard.push_back(sender + " " + item.Id() + " " + std::to_string(data.Amount()) + " " +
                            std::to_string(amount) + (saves->HasSaved(CollectiblesService::kSaveFile) ? " saved" : ""));
        });
    Item poster("poster_sun");
    service->AddCollectible(poster, "levels/Normal/3", 1, true);
    EXPECT_EQ(heard, std::vector<std::string>{"levels/Normal/3 poster_sun 1 1"});
    // The file name is spelled out instead of taken from kSaveFile, so a change of that constant,
    // which would orphan existing saves, fails here.
    EXPECT_TRUE(saves->HasSaved("\xD0\xA1ollectibles"));
    EXPECT_TRUE(service->CheckSenderMatch("poster_sun", "levels/Normal/3"));
    EXPECT_FALSE(service->CheckSenderMatch("poster_moon", "levels/Normal/3"));
    // The listener captures locals by reference, so it is removed before they go out of scope.
    service->OnCollectItem.Remove(token);

    auto again = Start();
    EXPECT_EQ(again->GetCollectibleCount("poster_sun"), 1);
    EXPECT_EQ(again->GetCollectibleCount("unknown"), 0);
}

TEST_F(CollectiblesServiceTest, RepeatsFromOneSenderCountOnlyWhenAllowedAndNothingCapsTheAmount) {
    auto service = Start();
    int calls = 0;
    auto token = service->OnCollectItem.Add([&](auto&, auto&, auto&, int) { ++calls; });
    Item hat("hat_piece", 3);
    service->AddCollectible(hat, "MainMenuUI", 1, false);
    // With the last argument false, a sender already recorded for this item changes nothing, and
    // listeners are not called either.
    service->AddCollectible(hat, "MainMenuUI", 1, false);
    EXPECT_EQ(service->GetCollectibleCount("hat_piece"), 1);
    EXPECT_EQ(calls, 1);
    // With the flag true the same sender counts again, giving 2; the two levels below bring the
    // total to 4.
    service->AddCollectible(hat, "MainMenuUI", 1, true);
    for (const char* level : {"levels/Normal/1", "levels/Normal/2"}) {
        service->AddCollectible(hat, level, 1, true);
    }
    EXPECT_EQ(service->GetCollectibleCount("hat_piece"), 4);  // past its MaxAmount of 3
    service->AddCollectible(Item("a"), "x", 2, true);
    // Sums amounts, not kinds of item: 4 hat pieces and 2 of "a" make 6.
    EXPECT_EQ(service->GetAllCountCollectibles(), 6);
    service->OnCollectItem.Remove(token);
}

}  // namespace
}  // namespace lv
