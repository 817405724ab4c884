/*
 * Checks the hat catalogue's unlock list and the shop on top of it against real save files.
 * CatalogueTest fills a catalogue and reads the files back through a separate serializer, so what
 * is in memory and what is on disk are checked apart. ShopTest extends it with a container that
 * joins the same catalogue, a fake wallet and the shop, and records each purchase the shop
 * announces. Purchases therefore pass from wallet to catalogue to file, and the tests look at all
 * three.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container_builder.h"
#include "items_fixture.h"
#include "meta/items/item_shops.h"
#include "meta_fixture.h"

namespace lv {
namespace {

using Unlocks = HatDatabase::UnlockList;

class CatalogueTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        // The base runs first because the serializer below is built from the folder it prepares.
        SaveTestFolder::SetUp();
        hats->SetSerializer(BinarySerializer(_data));
        hats->Add("NoHat", 0);
        // Two variants, so indices 0 and 1 are valid and 2 is the first one out of range.
        hats->Add("Crown", 50, {}, 2);
        hats->Add("Bow", 20);
    }
    Unlocks FileOf(const std::string& name) const { return BinarySerializer(_data).Load<Unlocks>(name); }

    std::shared_ptr<test::TestHats> hats = std::make_shared<test::TestHats>("HatDatabase");
};

TEST_F(CatalogueTest, UnlocksPersistInOrderAndCountOnlyWhatTheListHolds) {
    EXPECT_FALSE(hats->IsUnlocked("Crown", 0));
    EXPECT_TRUE(hats->Unlock("Crown", 1, true));
    EXPECT_TRUE(hats->Unlock("Bow", 0, true));
    EXPECT_TRUE(hats->Unlock("Crown", 0, true));
    EXPECT_TRUE(hats->Unlock("Crown", 0, true)) << "owned already: still true";
    // Names stand in the order of their first unlock and variants in the order they were unlocked,
    // hence {1, 0}. Unlocking an owned variant again adds nothing.
    EXPECT_EQ(FileOf("HatDatabase"), (Unlocks{{"Crown", {1, 0}}, {"Bow", {0}}}));

    // A new catalogue with the same save name stands in for a restart: it shares no memory with
    // the first, so what it knows comes from the file.
    auto restarted = std::make_shared<test::TestHats>("HatDatabase");
    restarted->SetSerializer(BinarySerializer(_data));
    restarted->Add("Bow", 20);  // "Crown" has left the catalogue but stays owned
    EXPECT_TRUE(restarted->IsUnlocked("Crown", 1));
    EXPECT_TRUE(restarted->IsUnlocked("Bow", 0));
    EXPECT_FALSE(restarted->IsUnlocked("Bow", 1));
    EXPECT_FALSE(restarted->IsUnlocked("bow", 0)) << "names are compared exactly";
}

TEST_F(CatalogueTest, MissingNamesAndVariantsUnlockNothingAndWriteNothing) {
    EXPECT_FALSE(hats->Unlock("Bow", 1, true));
    EXPECT_FALSE(hats->Unlock("Cap", 0, true));
    // Refused unlocks ask for a save as well, yet must not create the file.
    EXPECT_FALSE(BinarySerializer(_data).HasSaved("HatDatabase"));
    EXPECT_EQ(hats->GetItem("Crown", 2), nullptr) << "a variant index equal to the count";
    EXPECT_NE(hats->GetItem("Crown", 1), nullptr);
    EXPECT_EQ(hats->GetEntry("Cap"), nullptr);
}

TEST_F(CatalogueTest, LoadFollowsTheFileAndCataloguesKeepSeparateLists) {
    auto skins = std::make_shared<test::TestSkins>("SkinDatabase");
    // Another way to attach storage than SetSerializer; the list still lands where FileOf finds
    // it.
    skins->SetCustomSaveService(std::make_shared<SaveService>(_data));
    skins->Add("Bow", 0);
    hats->Unlock("Bow", 0, true);
    EXPECT_FALSE(skins->IsUnlocked("Bow", 0));
    skins->Unlock("Bow", 0, true);
    EXPECT_EQ(FileOf("SkinDatabase"), (Unlocks{{"Bow", {0}}}));

    // Loading without a file must empty the list, not keep the unlock still held in memory.
    std::filesystem::remove(_saves / "HatDatabase");
    hats->Load();
    EXPECT_FALSE(hats->IsUnlocked("Bow", 0));

    BinarySerializer(_data).Save(Unlocks{{"Crown", {0}}, {"Crown", {1}}}, "HatDatabase");
    // Load accepts the damaged list; the error comes with the lookup of the doubled name.
    hats->Load();
    EXPECT_THROW((void)hats->IsUnlocked("Crown", 0), eng::Error) << "a damaged list with a name twice";
}

class FixedWallet final : public IMoneyService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<int>& CurrentMoney() override { return money; }
    eng::ReactiveProperty<int>& CurrentCoins() override { return coins; }
    eng::ReactiveProperty<int> money{0};
    eng::ReactiveProperty<int> coins{0};
};

class ShopTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(wallet).As<IMoneyService>();
        // The cast gives the pointer the base type under which the shop asks for its catalogue. It
        // is still the object the tests hold as hats.
        builder.RegisterInstance(std::static_pointer_cast<HatDatabase>(hats)).As<HatDatabase>();
        builder.Register<HatsShop>().As<IHatsShop, ISaveReloadHandler>().AsSelf();
        scope = builder.Build();
        shop = scope->Resolve<HatsShop>();
        // Subscribed before any test body runs, so the gift of the first entry during
        // initialisation is recorded too.
        bought = shop->Action().OnProductBought().Add([this](const std::string& name) { events.push_back(name); });
    }
    void TearDown() override {
        scope.reset();
        CatalogueTest::TearDown();
    }

    std::shared_ptr<FixedWallet> wallet = std::make_shared<FixedWallet>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<HatsShop> shop;
    std::vector<std::string> events;
    eng::CallbackList<const std::string&>::Token bought = 0;
};

TEST_F(ShopTest, AFirstStartOwnsTheFirstEntryAndALaterStartWritesNothing) {
    shop->InitializeAsync().Result();
    EXPECT_EQ(FileOf("HatDatabase"), (Unlocks{{"NoHat", {0}}}));
    EXPECT_EQ(events, (std::vector<std::string>{"NoHat"}));
    auto written = std::filesystem::last_write_time(_saves / "HatDatabase");
    // Dating the file back an hour makes a rewrite visible even where file times are too coarse to
    // tell two quick writes apart.
    std::filesystem::last_write_time(_saves / "HatDatabase", written - std::chrono::hours(1));
    shop->InitializeAsync().Result();
    EXPECT_EQ(events.size(), 1U);
    EXPECT_EQ(std::filesystem::last_write_time(_saves / "HatDatabase"), written - std::chrono::hours(1));
}

TEST_F(ShopTest, BuyingSpendsThePriceUnlocksAndTellsAtOnce) {
    wallet->money.SetValue(20);
    EXPECT_TRUE(shop->TryBuyItemName("Bow"));
    EXPECT_EQ(wallet->money.Value(), 0) << "money equal to the price is enough";
    EXPECT_TRUE(shop->IsUnlocked("Bow"));
    EXPECT_EQ(events, (std::vector<std::string>{"Bow"}));

    // One below the Crown's price of 50, the other side of the limit tested above.
    wallet->money.SetValue(49);
    EXPECT_FALSE(shop->TryBuyItemName("Crown"));
    EXPECT_FALSE(shop->TryBuyItemName("Cap"));
    EXPECT_EQ(wallet->money.Value(), 49);
    EXPECT_FALSE(shop->IsUnlocked("Crown"));
    EXPECT_EQ(events.size(), 1U);
    // The failed attempts added nothing. "NoHat" is absent because this test never initialises the
    // shop.
    EXPECT_EQ(FileOf("HatDatabase"), (Unlocks{{"Bow", {0}}}));
}

TEST_F(ShopTest, FreeItemsNamesAndReload) {
    // The second argument asks for silence: the hat is unlocked but no purchase is announced.
    EXPECT_TRUE(shop->TryTakeFreeItem("Crown", true));
    EXPECT_TRUE(shop->IsUnlocked("Crown"));
    EXPECT_TRUE(events.empty()) << "a silent gift tells nobody";
    EXPECT_FALSE(shop->TryTakeFreeItem("Cap", false));

    // HasItem ignores case, while fetching an item and checking ownership need the exact name, so
    // a true result here does not promise that GetItemByName finds anything.
    EXPECT_TRUE(shop->HasItem("CROWN"));
    EXPECT_EQ(shop->GetItemByName("CROWN"), nullptr);
    EXPECT_FALSE(shop->IsUnlocked("CROWN"));
    EXPECT_EQ(shop->GetAllItemsName(), (std::vector<std::string>{"NoHat", "Crown", "Bow"}));
    // Products are counted by entry, so the Crown's two variants make one product and the total is
    // 3, not 4.
    EXPECT_EQ(shop->GetProductCount(), 3);
    EXPECT_EQ(shop->GetProductPrice("Crown"), 50);
    EXPECT_EQ(shop->GetAllItems().size(), 3U);

    // Changes the file behind the shop's back. The reload must replace the list, not merge it: Bow
    // comes in and the Crown taken above is gone.
    BinarySerializer(_data).Save(Unlocks{{"Bow", {0}}}, "HatDatabase");
    shop->ReloadSave().Result();
    EXPECT_TRUE(shop->IsUnlocked("Bow"));
    EXPECT_FALSE(shop->IsUnlocked("Crown"));
}

}  // namespace
}  // namespace lv
