/*
 * Checks how the player's look follows the selection, the shops and the save file. `Start` writes
 * small catalogues, builds the shops and the look over them and runs their initialisation to its
 * end; `Run` drives frames, because pictures load over time. Tests then select, buy or reload and
 * compare three things: the published names, the `loaded` pictures of the items and the file read
 * back through `ExpectSaved`. An item may be worn without being owned, but the file keeps only
 * owned ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/device/display.h"
#include "engine/di/container_builder.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "items_fixture.h"
#include "meta/items/player_view_service.h"
#include "meta_fixture.h"

namespace lv {
namespace {

// Amounts are set directly by the tests. One wallet serves all starts of a test, so money is not
// reset by a restart.
class FixedWallet final : public IMoneyService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<int>& CurrentMoney() override { return money; }
    eng::ReactiveProperty<int>& CurrentCoins() override { return coins; }
    eng::ReactiveProperty<int> money{1000};
    eng::ReactiveProperty<int> coins{0};
};

Hat HatOf(std::string sprite, std::string leg = {}) {
    Hat hat;
    hat.sprite.key = std::move(sprite);
    hat.leg.key = std::move(leg);
    return hat;
}

Skin SkinWithFace(std::string neutral) {
    Skin skin;
    skin.neutral.key = std::move(neutral);
    // Both test skins use the same cheeks picture, so they differ only in the neutral face.
    skin.cheeks.key = "art/cat/cheeks";
    return skin;
}

/// A headless engine whose content loads the real pictures, catalogues written by the test and the real shops
/// and look over the test's save folder. Each `Start` is a new run of the game over the same folder.
class PlayerViewTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        auto& content = engine->AddModule<eng::Content>(eng::Content::FindRoot());
        eng::DisplayOptions options;
        // Pictures can be loaded without a window on the screen.
        options.headless = true;
        auto& display = engine->AddModule<eng::Display>(options);
        // The loader ties content and display together, so both modules must have been added
        // before it.
        eng::RegisterSpriteLoader(content, display);
        saves = std::make_shared<test::RecordingSaveService>(_data);
    }
    void TearDown() override {
        scope.reset();
        engine.reset();
        SaveTestFolder::TearDown();
    }

    /// `hatNames` and `skinNames` choose which of the known items the catalogues hold, in that order.
    void Start(std::vector<std::string> hatNames = {"NoHat", "Crown", "Party", "Broken"},
               std::vector<std::string> skinNames = {"Default", "Sad"}) {
        scope.reset();
        // New catalogue objects in each run: an item looked up before a restart is not the one
        // looked up after it, and its loaded pictures do not carry over.
        hats = std::make_shared<test::TestHats>("HatDatabase");
        skins = std::make_shared<test::TestSkins>("SkinDatabase");
        hats->SetSerializer(BinarySerializer(_data));
        skins->SetSerializer(BinarySerializer(_data));
        for (auto& name : hatNames) {
            if (name == "NoHat") {
                hats->Add(name, 0);
            } else if (name == "Crown") {
                hats->Add(name, 300, HatOf("art/items/hat-crown"));
            } else if (name == "Party") {
                hats->Add(name, 150, HatOf("art/items/hat-party", "art/cat/paw-left"));
            } else {
                // Any other name gets a sprite that exists and a leg picture that does not.
                // Loading such a hat fails although one of its pictures is good, which is the case
                // where something already loaded has to be let go.
                hats->Add(name, 10, HatOf("art/items/hat-party", "art/items/no-such-picture"));
            }
        }
        for (auto& name : skinNames) {
            skins->Add(name, 100, SkinWithFace(name == "Default" ? "art/cat/face-neutral" : "art/cat/face-sad"));
        }
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(wallet).As<IMoneyService>();
        builder.RegisterInstance(std::static_pointer_cast<ISaveService>(saves)).As<ISaveService>();
        builder.Register<PlayerViewService>().As<IPlayerViewService, ISaveReloadHandler>().AsSelf();
        builder.Register<HatsShop>().As<IHatsShop>().AsSelf();
        builder.Register<SkinsShop>().As<ISkinsShop>().AsSelf();
        builder.RegisterInstance(std::static_pointer_cast<HatDatabase>(hats)).As<HatDatabase>();
        builder.RegisterInstance(std::static_pointer_cast<SkinDatabase>(skins)).As<SkinDatabase>();
        scope = builder.Build();
        hatsShop = scope->Resolve<HatsShop>();
        skinsShop = scope->Resolve<SkinsShop>();
        look = scope->Resolve<PlayerViewService>();
        Run(hatsShop->InitializeAsync());
        Run(skinsShop->InitializeAsync());
        // The look comes last, over shops that have finished starting, since it checks the saved
        // names against their items and falls back to the first entry.
        Run(look->InitializeAsync());
    }
    /// Runs frames until the task has ended; rethrows its error.
    void Run(const eng::Task<>& task) {
        // The limit of 200 frames turns a task that never ends into a failed test instead of an
        // endless loop.
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
            clock->Advance(eng::Time::kFixedStep);
            engine->RunFrame();
        }
        // In a helper this leaves only `Run`, not the test that called it; the test goes on with
        // its next line.
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }
    // Read back through the save service, so a check sees what was stored and not what the look
    // holds in memory.
    PlayerViewService::Data Saved() { return saves->Load<PlayerViewService::Data>("PlayerView"); }
    void ExpectSaved(const std::string& hat, const std::string& skin) {
        auto saved = Saved();
        EXPECT_EQ(saved.SelectedHat, hat);
        EXPECT_EQ(saved.SelectedSkin, skin);
    }

    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<test::RecordingSaveService> saves;
    std::shared_ptr<FixedWallet> wallet = std::make_shared<FixedWallet>();
    std::shared_ptr<test::TestHats> hats;
    std::shared_ptr<test::TestSkins> skins;
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<HatsShop> hatsShop;
    std::shared_ptr<SkinsShop> skinsShop;
    std::shared_ptr<PlayerViewService> look;
};

TEST_F(PlayerViewTest, AFirstStartWearsTheFirstItemsWithTheirPicturesAndSavesThem) {
    Start();
    EXPECT_EQ(look->SelectedHat().Value(), "NoHat");
    EXPECT_EQ(look->SelectedSkin().Value(), "Default");
    ExpectSaved("NoHat", "Default");
    ASSERT_NE(look->SelectedSkinObject(), nullptr);
    EXPECT_NE(look->SelectedSkinObject()->neutral.loaded, nullptr);
    EXPECT_NE(look->SelectedSkinObject()->cheeks.loaded, nullptr);
}

TEST_F(PlayerViewTest, ANewItemIsLoadedBeforeItsNameChangesAndTheOldOneIsLetGoAfter) {
    Start();
    // Exactly the price of "Party", so the purchase also shows that the exact amount is enough.
    wallet->money.SetValue(150);
    ASSERT_TRUE(hatsShop->TryBuyItemName("Party"));
    auto party = hatsShop->GetItemByName("Party");
    auto oldSkin = skinsShop->GetItemByName("Default");
    std::vector<std::string> seen;
    // Subscribing delivers the current name at once, which is why `seen` begins with "NoHat". The
    // pictures are checked inside the callback because only there can it be seen that they were
    // loaded before the name changed; after `Run` the order is lost.
    auto hatNames = look->SelectedHat().Subscribe([&](const std::string& name) {
        seen.push_back(name);
        if (name == "Party") {
            EXPECT_NE(party->sprite.loaded, nullptr);
            EXPECT_NE(party->leg.loaded, nullptr);
        }
    });
    Run(look->SelectHat("Party"));
    EXPECT_EQ(seen, (std::vector<std::string>{"NoHat", "Party"}));
    EXPECT_EQ(look->SelectedHatObject(), party);
    ExpectSaved("Party", "Default");

    auto skinNames = look->SelectedSkin().Subscribe([&](const std::string& name) {
        if (name == "Sad") {
            EXPECT_NE(oldSkin->neutral.loaded, nullptr) << "the old faces are let go only after the switch";
        }
    });
    // Clears the names noted for the purchase and the bought hat, so that the check below sees
    // only what the skin causes.
    saves->TakeWrites();
    Run(look->SelectSkin("Sad"));
    EXPECT_EQ(oldSkin->neutral.loaded, nullptr);
    EXPECT_NE(skinsShop->GetItemByName("Sad")->neutral.loaded, nullptr);
    EXPECT_TRUE(saves->TakeWrites().empty()) << "a tried-on skin is not saved";

    // Neither the skin already worn nor a hat missing from the catalogue changes the look or
    // writes the file.
    Run(look->SelectSkin("Sad"));
    Run(look->SelectHat("Cap"));
    EXPECT_EQ(look->SelectedHat().Value(), "Party");
    EXPECT_TRUE(saves->TakeWrites().empty());
}

TEST_F(PlayerViewTest, TriedOnItemsGoAgainWithSetLastAvailable) {
    Start();
    Run(look->SelectHat("Crown"));
    Run(look->SelectSkin("Sad"));
    EXPECT_EQ(look->SelectedHat().Value(), "Crown");
    // Neither item was bought, so both go back. "Default" has a price of 100 and was not bought
    // either, yet as the first entry it counts as available.
    Run(look->SetLastAvailable());
    EXPECT_EQ(look->SelectedHat().Value(), "NoHat");
    EXPECT_EQ(look->SelectedSkin().Value(), "Default");
    ExpectSaved("NoHat", "Default");
}

TEST_F(PlayerViewTest, BuyingTheTriedOnItemWearsItAlsoAfterARestart) {
    Start();
    Run(look->SelectHat("Crown"));
    ASSERT_TRUE(hatsShop->TryBuyItemName("Crown"));
    // The purchase alone saves the hat, because it was being tried on; no second `SelectHat` is
    // needed.
    ExpectSaved("Crown", "Default");
    Run(look->SetLastAvailable());
    EXPECT_EQ(look->SelectedHat().Value(), "Crown");

    Start();
    EXPECT_EQ(look->SelectedHat().Value(), "Crown");
}

TEST_F(PlayerViewTest, ASavedItemThatLeftTheCatalogueGivesWayToTheFirstEntryAlsoOnReload) {
    // Written before the first start, so the look meets names it cannot find while it initialises.
    saves->Save(PlayerViewService::Data{"Gone", "Vanished"}, "PlayerView");
    Start();
    EXPECT_EQ(look->SelectedHat().Value(), "NoHat");
    EXPECT_EQ(look->SelectedSkin().Value(), "Default");
    EXPECT_NE(look->SelectedHatObject(), nullptr);
    ExpectSaved("NoHat", "Default");

    wallet->money.SetValue(1000);
    // Both are bought so that the reload has to replace owned items and not ones merely tried on.
    // The wallet holds 1000 against prices of 300 and 100.
    ASSERT_TRUE(hatsShop->TryBuyItemName("Crown"));
    ASSERT_TRUE(skinsShop->TryBuyItemName("Sad"));
    Run(look->SelectHat("Crown"));
    Run(look->SelectSkin("Sad"));
    // Changes the file behind the running look, which notices only when `ReloadSave` is called.
    saves->Save(PlayerViewService::Data{"Gone", ""}, "PlayerView");
    Run(look->ReloadSave());
    EXPECT_EQ(look->SelectedHat().Value(), "NoHat");
    EXPECT_EQ(look->SelectedSkin().Value(), "Default");
    EXPECT_NE(look->SelectedSkinObject(), nullptr);
}

TEST_F(PlayerViewTest, AFailedPictureLeavesTheLookAsItWasAndAcceptsSelectionsAgain) {
    Start();
    auto broken = hatsShop->GetItemByName("Broken");
    // Not run to its end here: the task stays open so that the skin below is asked for in the
    // middle of a load.
    auto failing = look->SelectHat("Broken");
    Run(look->SelectSkin("Sad"));  // asked while the hat loads: dropped
    EXPECT_EQ(look->SelectedSkin().Value(), "Default");
    // `Run` passes on the error of the task, so a failed picture reaches whoever waits for the
    // selection.
    EXPECT_THROW(Run(failing), eng::ContentError);
    EXPECT_EQ(look->SelectedHat().Value(), "NoHat");
    // Selections made during a load are dropped, so the loading mark must be cleared after a
    // failure too; the "Crown" below would otherwise never be worn.
    EXPECT_FALSE(look->IsLoading());
    EXPECT_EQ(broken->sprite.loaded, nullptr) << "what was loaded for the failed hat is let go";

    Run(look->SelectHat("Crown"));
    EXPECT_EQ(look->SelectedHat().Value(), "Crown");
    EXPECT_NE(look->SelectedHatObject()->sprite.loaded, nullptr);
}

}  // namespace
}  // namespace lv
