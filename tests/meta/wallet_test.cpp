/*
 * Checks that money and coins survive restarts, are saved on change and stop at the 32-bit limits.
 * `Start` builds a container with a wallet and a reward service over a shared save folder, so
 * calling it again acts as a restart. Rewards go from the economy's rate per star through the
 * reward service into the wallet, which saves both currencies. The tests call `TakeWrites` before
 * the step they look at, so that only its own writes are counted.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/di/container_builder.h"
#include "meta/wallet/money_service.h"
#include "meta/wallet/reward_service.h"
#include "meta_fixture.h"

namespace lv {
namespace {

constexpr int kMax = std::numeric_limits<int32_t>::max();
constexpr int kMin = std::numeric_limits<int32_t>::min();

class FixedEconomy final : public IEconomySettings {
public:
    [[nodiscard]] int RewardPerStar() const override { return rewardPerStar; }
    [[nodiscard]] int PublishLevelCoinsPrice() const override { return 30; }
    // Can be changed while a wallet is running: the reward service asks for the rate again at the
    // next reward.
    int rewardPerStar = 10;
};

class WalletTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        saves = std::make_shared<test::RecordingSaveService>(_data);
    }
    void TearDown() override {
        // The containers and their wallets go before the base class tears down the save folder.
        scopes.clear();
        SaveTestFolder::TearDown();
    }
    /// A new start of the game: a fresh wallet, initialised, with the reward service beside it.
    std::shared_ptr<MoneyService> Start() {
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(settings).As<IGlobalSettings>();
        builder.RegisterInstance(economy).As<IEconomySettings>();
        builder.RegisterInstance(std::static_pointer_cast<ISaveService>(saves)).As<ISaveService>();
        builder.Register<MoneyService>().As<IMoneyService, ISaveReloadHandler>().AsSelf();
        builder.Register<RewardService>().As<IRewardService>();
        // Earlier containers stay in `scopes`, so a wallet from before a restart remains usable
        // beside the new one.
        auto& scope = scopes.emplace_back(builder.Build());
        auto wallet = scope->Resolve<MoneyService>();
        wallet->InitializeAsync().Result();
        return wallet;
    }
    // Belongs to the latest `Start`, which must have been called, since `back()` needs an element.
    // The reference relies on the container keeping the service once the temporary pointer is
    // gone.
    IRewardService& Reward() { return *scopes.back()->Resolve<IRewardService>(); }

    std::shared_ptr<GlobalSettings> settings = std::make_shared<GlobalSettings>();
    std::shared_ptr<FixedEconomy> economy = std::make_shared<FixedEconomy>();
    std::shared_ptr<test::RecordingSaveService> saves;
    std::vector<std::shared_ptr<eng::Container>> scopes;
};

TEST(ClampedSumTest, StopsAtThe32BitLimits) {
    EXPECT_EQ(ClampedSum(5, 7), 12);
    // This sum reaches the limit exactly and needs no clamping. The next one passes it, where
    // plain `int` addition would be undefined.
    EXPECT_EQ(ClampedSum(kMax - 1, 1), kMax);
    EXPECT_EQ(ClampedSum(kMax, 1), kMax);
    EXPECT_EQ(ClampedSum(kMax, kMax), kMax);
    EXPECT_EQ(ClampedSum(kMin, -1), kMin);
    EXPECT_EQ(ClampedSum(10, -25), -15);
}

TEST_F(WalletTest, AFirstStartHoldsTheDefaultsAndWritesBothFiles) {
    for (auto [development, money, coins] : {std::tuple{false, 0, 30}, std::tuple{true, 10000, 10000}}) {
        // The second pass must not find the files of the first, or it would load 0 and 30 in place
        // of the development amounts.
        std::filesystem::remove_all(_saves);
        settings->SetDevBuild(development);
        auto wallet = Start();
        EXPECT_EQ(wallet->CurrentMoney().Value(), money) << development;
        EXPECT_EQ(wallet->CurrentCoins().Value(), coins) << development;
        EXPECT_TRUE(saves->HasSaved("Money") && saves->HasSaved("Coins")) << development;
    }
}

TEST_F(WalletTest, ACurrencyMissingItsFileTakesItsDefault) {
    // Writes only the money file, so the coins have nothing to load and start at 30.
    saves->Save(MoneyService::Data{55}, "Money");
    auto wallet = Start();
    EXPECT_EQ(wallet->CurrentMoney().Value(), 55);
    EXPECT_EQ(wallet->CurrentCoins().Value(), 30);
}

TEST_F(WalletTest, EveryChangeRewritesBothFilesCoinsFirstAndSurvivesARestart) {
    auto wallet = Start();
    saves->TakeWrites();
    wallet->CurrentCoins().SetValue(31);
    // Changing one currency writes both files, in this order whichever of the two changed.
    EXPECT_EQ(saves->TakeWrites(), (std::vector<std::string>{"Coins", "Money"}));
    wallet->CurrentCoins().SetValue(31);
    EXPECT_TRUE(saves->TakeWrites().empty()) << "the same value again saves nothing";
    wallet->CurrentMoney().SetValue(kMax);
    EXPECT_EQ(saves->TakeWrites(), (std::vector<std::string>{"Coins", "Money"}));

    auto restarted = Start();
    EXPECT_EQ(restarted->CurrentCoins().Value(), 31);
    EXPECT_EQ(restarted->CurrentMoney().Value(), kMax);
}

TEST_F(WalletTest, AReloadPushesTheReplacedFilesToSubscribersAndRewritesBoth) {
    auto wallet = Start();
    std::vector<int> seen;
    auto subscription = wallet->CurrentMoney().Subscribe([&seen](const int& value) { seen.push_back(value); });
    saves->Save(MoneyService::Data{777}, "Money");
    // The save just above is recorded too; it is dropped so that `writes` holds those of the
    // reload alone.
    saves->TakeWrites();
    wallet->ReloadSave().Result();
    // Subscribing reports the current value at once, hence the 0 before the reloaded 777.
    EXPECT_EQ(seen, (std::vector<int>{0, 777}));
    EXPECT_EQ(wallet->CurrentCoins().Value(), 30);
    auto writes = saves->TakeWrites();
    ASSERT_FALSE(writes.empty());
    // Compares the end of the list only, so earlier writes during the reload are allowed.
    EXPECT_EQ(std::vector<std::string>(writes.end() - 2, writes.end()), (std::vector<std::string>{"Coins", "Money"}));
    EXPECT_EQ(Start()->CurrentMoney().Value(), 777);
}

TEST_F(WalletTest, AWinPaysOnlyForStarsGainedAndTheAdDoublesIt) {
    auto wallet = Start();
    auto& reward = Reward();
    wallet->CurrentMoney().SetValue(100);
    saves->TakeWrites();
    // No star gained, or fewer than before, pays nothing, sets the total to 0 and leaves the files
    // alone.
    for (int delta : {0, -2}) {
        reward.GenerateAndClaimReward(delta, 3, "Normal");
        EXPECT_EQ(reward.TotalCurrentReward(), 0);
    }
    EXPECT_EQ(wallet->CurrentMoney().Value(), 100);
    EXPECT_TRUE(saves->TakeWrites().empty());

    reward.GenerateAndClaimReward(2, 3, "Normal");
    // 2 stars gained at 10 each make 20; the second argument, 3, does not enter the sum.
    EXPECT_EQ(wallet->CurrentMoney().Value(), 120);
    EXPECT_EQ(reward.TotalCurrentReward(), 20);
    // Pays the current total once more and doubles it: 120 + 20 = 140 with a total of 40, then 140
    // + 40 = 180 with a total of 80.
    reward.DoubleAndClaimReward();
    EXPECT_EQ(wallet->CurrentMoney().Value(), 140);
    EXPECT_EQ(reward.TotalCurrentReward(), 40);
    reward.DoubleAndClaimReward();
    EXPECT_EQ(wallet->CurrentMoney().Value(), 180);
    EXPECT_EQ(reward.TotalCurrentReward(), 80);
    EXPECT_EQ(Start()->CurrentMoney().Value(), 180);
}

TEST_F(WalletTest, RewardsStopAtTheLargest32BitAmount) {
    auto wallet = Start();
    auto& reward = Reward();
    wallet->CurrentMoney().SetValue(kMax - 5);
    reward.GenerateAndClaimReward(1, 1, "Normal");
    EXPECT_EQ(wallet->CurrentMoney().Value(), kMax);
    // The wallet had room for 5 only, yet the total reports the full 10 earned.
    EXPECT_EQ(reward.TotalCurrentReward(), 10);

    economy->rewardPerStar = kMax;
    reward.GenerateAndClaimReward(3, 1, "Normal");
    // Three times the limit does not fit in 32 bits, so the product is clamped as well as the sum.
    EXPECT_EQ(reward.TotalCurrentReward(), kMax);
    reward.DoubleAndClaimReward();
    EXPECT_EQ(reward.TotalCurrentReward(), kMax);
    EXPECT_EQ(wallet->CurrentMoney().Value(), kMax);
}

}  // namespace
}  // namespace lv
