/*
 * Checks the calendar of sixteen daily rewards: when a step falls due, what it pays and when the
 * calendar is replaced. Time passes only when a test moves the virtual clock, so the limits of one
 * and two days can be hit to the second. `Start` plays a launch of the game over the same save
 * folder and wallet, and the tests compare the claimed count, the coins, the written files and the
 * number of updates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "meta/meta_fixture.h"
#include "meta/quests/daily_reward_service.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

class DailyRewardServiceTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        auto owned = std::make_unique<eng::VirtualClock>(eng::LocalDateTime{2026, 3, 10, 12, 0, 0});
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        saves = std::make_shared<test::RecordingSaveService>(_data);
    }
    void TearDown() override {
        scope.reset();
        engine.reset();
        SaveTestFolder::TearDown();
    }
    /// A new start of the game: the calendar initialised over the same save folder, counting its updates.
    std::shared_ptr<DailyRewardService> Start() {
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(std::static_pointer_cast<IMoneyService>(wallet)).As<IMoneyService>();
        builder.RegisterInstance(std::static_pointer_cast<ISaveService>(saves)).As<ISaveService>();
        builder.Register<DailyRewardService>().AsSelf();
        scope = builder.Build();
        auto calendar = scope->Resolve<DailyRewardService>();
        updates = 0;
        // Subscribed before the initialisation, so the update sent for a newly made calendar is
        // counted as well.
        subscription = calendar->OnRewardsUpdate().Subscribe([this] { ++updates; });
        calendar->InitializeAsync().Result();
        // Drops the names noted during the start; a test sees only the writes made after it.
        saves->TakeWrites();
        return calendar;
    }

    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<test::RecordingSaveService> saves;
    std::shared_ptr<test::RecordingWallet> wallet = test::WalletWith(0, 0);
    std::shared_ptr<eng::Container> scope;
    eng::Subscription subscription;
    int updates = 0;
};

TEST_F(DailyRewardServiceTest, AFirstStartMakesSixteenStepsInTheirRangesWithTheFirstDueAtOnce) {
    auto calendar = Start();
    ASSERT_EQ(calendar->Rewards().size(), 16U);
    for (size_t i = 0; i < 16; ++i) {
        // Steps come in pairs with the same range. Steps 0 and 1 give exactly 1 coin, steps 2 and
        // 3 exactly 2, and step 15 has half 7 and so gives 8 to 14.
        int half = static_cast<int>(i) / 2;
        int low = half + 1;
        int high = half == 0 ? 1 : 2 * half;  // i/2 + 1 plus at most i/2 - 1
        EXPECT_GE(calendar->Rewards()[i].Coins(), low) << i;
        EXPECT_LE(calendar->Rewards()[i].Coins(), high) << i;
        EXPECT_EQ(calendar->Rewards()[i].Money(), 0) << i;
    }
    EXPECT_EQ(calendar->RewardsClaimed(), 0);
    EXPECT_TRUE(calendar->IsRewardAvailable());
    EXPECT_EQ(calendar->HoursRemaining(), 0);
    EXPECT_TRUE(saves->HasSaved("DailyRewards"));
    EXPECT_EQ(updates, 1) << "the new calendar is announced";

    EXPECT_TRUE(calendar->TryClaimReward());
    // The amount can be given exactly because the range of the first step holds only 1.
    EXPECT_EQ(wallet->coins.Value(), 1);
    EXPECT_EQ(calendar->RewardsClaimed(), 1);
    EXPECT_FALSE(calendar->IsRewardAvailable());
    EXPECT_EQ(updates, 2);
}

TEST_F(DailyRewardServiceTest, TheNextClaimComesAFullDayAfterTheLastAndTheHoursCountDown) {
    auto calendar = Start();
    ASSERT_TRUE(calendar->TryClaimReward());
    saves->TakeWrites();
    struct Case {
        double after;  // seconds since the claim
        int hours;
        bool available;
    };
    double passed = 0;
    // The hours are 24 less the time passed, rounded up: half an hour after the claim leaves 23.5
    // and reads 24, and one second before the full day still reads 1. Past the day the number
    // turns negative, 24 - 30 = -6, while the reward stays available.
    for (auto [after, hours, available] :
         {Case{0.5 * kHour, 24, false}, Case{kHour, 23, false}, Case{23.5 * kHour, 1, false}, Case{kDay - 1, 1, false},
          Case{kDay, 0, true}, Case{30 * kHour, -6, true}}) {
        // The clock takes steps and the table holds times since the claim, so only the difference
        // is added: from 0.5 to 1 hour it moves 1800 seconds.
        clock->Advance(after - passed);
        passed = after;
        EXPECT_EQ(calendar->HoursRemaining(), hours) << after / kHour;
        EXPECT_EQ(calendar->IsRewardAvailable(), available) << after / kHour;
    }
    int coins = wallet->coins.Value();
    int second = calendar->Rewards()[1].Coins();
    EXPECT_TRUE(calendar->TryClaimReward());
    EXPECT_EQ(wallet->coins.Value(), coins + second);
    EXPECT_EQ(saves->TakeWrites(), std::vector<std::string>{"DailyRewards"});
}

TEST_F(DailyRewardServiceTest, AClaimThatIsNotDueIsRefusedAndChangesNothing) {
    auto calendar = Start();
    ASSERT_TRUE(calendar->TryClaimReward());
    saves->TakeWrites();
    updates = 0;
    clock->Advance(20 * kHour);
    EXPECT_FALSE(calendar->TryClaimReward());
    EXPECT_EQ(calendar->RewardsClaimed(), 1);
    EXPECT_EQ(wallet->coins.Value(), 1);
    EXPECT_TRUE(saves->TakeWrites().empty());
    EXPECT_EQ(updates, 0);
}

TEST_F(DailyRewardServiceTest, AStartAfterMoreThanTwoDaysAwayReplacesTheCalendarOneAfterLessKeepsIt) {
    auto calendar = Start();
    ASSERT_TRUE(calendar->TryClaimReward());
    // 36 hours lie between the two limits: more than a day, so the next step is due, and less than
    // two, so the calendar is kept.
    clock->Advance(1.5 * kDay);
    auto kept = Start();
    EXPECT_EQ(kept->RewardsClaimed(), 1);
    EXPECT_EQ(kept->Rewards()[5].Coins(), calendar->Rewards()[5].Coins());
    EXPECT_TRUE(saves->TakeWrites().empty()) << "a kept calendar is not written again";
    EXPECT_TRUE(kept->IsRewardAvailable());

    clock->Advance(1.0 * kDay);  // 2.5 days after the claim
    auto replaced = Start();
    EXPECT_EQ(replaced->RewardsClaimed(), 0);
    // Unlike the very first calendar, a replacement is not due at once but a full day after it was
    // made.
    EXPECT_FALSE(replaced->IsRewardAvailable());
    EXPECT_EQ(replaced->HoursRemaining(), -1) << "made just now";
    clock->Advance(kDay);
    EXPECT_TRUE(replaced->IsRewardAvailable());
}

TEST_F(DailyRewardServiceTest, TheSixteenthClaimPaysItsStepAndStartsANewCalendarDueTomorrow) {
    auto calendar = Start();
    int paid = 0;
    for (int step = 0; step < 15; ++step) {
        paid += calendar->Rewards()[static_cast<size_t>(step)].Coins();
        ASSERT_TRUE(calendar->TryClaimReward()) << step;
        // Also moved after the fifteenth claim, so the sixteenth below is due.
        clock->Advance(kDay);
    }
    EXPECT_EQ(calendar->RewardsClaimed(), 15);
    // Read before the claim, because that claim puts a new calendar in place of these steps.
    int last = calendar->Rewards()[15].Coins();
    updates = 0;
    ASSERT_TRUE(calendar->TryClaimReward());
    EXPECT_EQ(wallet->coins.Value(), paid + last);
    EXPECT_EQ(calendar->RewardsClaimed(), 0);
    EXPECT_EQ(calendar->Rewards().size(), 16U);
    EXPECT_EQ(updates, 2) << "once for the new calendar, once for the claim";
    EXPECT_FALSE(calendar->IsRewardAvailable());
    EXPECT_EQ(Start()->RewardsClaimed(), 0) << "the new calendar was saved";
}

TEST_F(DailyRewardServiceTest, AClockSetBackMakesNothingDueUntilADayPastTheClaim) {
    auto calendar = Start();
    ASSERT_TRUE(calendar->TryClaimReward());
    clock->SetDate({2026, 3, 9, 12, 0, 0});
    EXPECT_FALSE(calendar->IsRewardAvailable());
    // The claim now lies a day in the future. Plain subtraction would give 24 + 24 = 48 hours, but
    // the result is -1, as for a calendar made at this very moment. A negative number alone
    // therefore does not mean that a reward is due; `IsRewardAvailable` decides that.
    EXPECT_EQ(calendar->HoursRemaining(), -1);
}

TEST_F(DailyRewardServiceTest, AReloadReadsTheReplacedFileAndTellsTheSubscribers) {
    auto calendar = Start();
    DailyRewardService::SaveData cloud;  // the cloud copy brought a calendar with three steps claimed an hour ago
    cloud.UpdateTime = {2026, 3, 10, 11, 0, 0};
    // The steps are those of the running calendar, so the copy brings only another time and
    // another count.
    cloud.Rewards = calendar->Rewards();
    cloud.RewardsClaimed = 3;
    saves->Save(cloud, "DailyRewards");
    updates = 0;
    calendar->ReloadSave().Result();
    EXPECT_EQ(calendar->RewardsClaimed(), 3);
    // The clock still stands at noon, one hour after the `UpdateTime` of the copy: 24 - 1 = 23.
    EXPECT_EQ(calendar->HoursRemaining(), 23);
    EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace lv
