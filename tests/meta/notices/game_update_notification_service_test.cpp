/*
 * Checks when a newer game version is announced and which version is remembered afterwards. The
 * first test calls the version comparison directly; the others go through `TryShowGameUpdate` with
 * the remote version set or left out. A second `Start` over the same folder shows what survives a
 * restart, and the journal shows whether a popup came up.
 */
#include <gtest/gtest.h>

#include "meta/notices/notices_fixture.h"

namespace lv {
namespace {

using Notices = test::NoticesTest;

TEST_F(Notices, TheVersionTestComparesPartsAsNumbersAndStoresEveryVersionWithTheRightPartCount) {
    struct Case {
        const char* current;
        const char* offered;
        bool newer;
        bool stored;
    };
    for (auto [current, offered, newer, stored] : {
             Case{"1.2", "1.3", true, true}, Case{"1.9", "1.10", true, true},  // numbers, not text
             Case{"1.2", "1.2", false, true}, Case{"1.4.9", "1.5.0", true, true},
             Case{"2.0", "1.5", false, true},  // a larger running part ends the test: not newer
             Case{"1.5.0", "1.4.9", false, true},
             Case{"1.2", "1.2.1", false, false},  // another number of parts is never stored
             Case{"1.2", "", false, false},
             Case{"1.2", "1.x", false, true},  // a part that is no number ends it, stored all the same
             Case{"1..2", "1..3", false, true}, Case{"1.2", "1.99999999999", false, true},  // beyond 32 bits
         }) {
        Start();
        auto service = Get<GameUpdateNotificationService>();
        service->InitializeIfNeeded().Result();
        EXPECT_EQ(service->IsNewAppVersion(current, offered), newer) << current << " / " << offered;
        EXPECT_EQ(service->Data()->LastNotificationVersion, stored ? offered : "") << current << " / " << offered;
        // The next row must begin without a remembered version. A row that expects nothing stored,
        // such as "1.2" against "1.2.1", would otherwise find the version left by the row before
        // it.
        std::filesystem::remove_all(_saves);
    }
}

TEST_F(Notices, WithoutRemoteValuesTheRunningVersionIsStoredAndNothingShows) {
    Start();
    auto service = Get<GameUpdateNotificationService>();
    EXPECT_EQ(service->TryShowGameUpdate().Result(), EPlayerActionResult::None);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(service->Data()->LastNotificationVersion, "1.2");
    // The second run finds "1.2" already stored and has to stay just as quiet.
    Start();
    EXPECT_EQ(Get<GameUpdateNotificationService>()->TryShowGameUpdate().Result(), EPlayerActionResult::None);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Notices, ANewerVersionIsAnnouncedOnceWithItsNumberAndNeverAgain) {
    remote = std::make_shared<test::FixedRemoteConfig>();
    remote->version = "1.3";
    Start();
    auto shown = Get<GameUpdateNotificationService>()->TryShowGameUpdate();
    // Only the show is in the journal yet, since the task waits for the popup to be closed; "hide"
    // follows after the press.
    EXPECT_EQ(Take(), test::Journal{"show warning"});
    EXPECT_EQ(popup->text, "update_app_version v1.3 \n\n new_app_version_text");
    Press(popup->closed);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), EPlayerActionResult::None);
    EXPECT_EQ(Take(), test::Journal{"hide"});

    Start();  // a later run reads the file
    EXPECT_EQ(Get<GameUpdateNotificationService>()->TryShowGameUpdate().Result(), EPlayerActionResult::None);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Notices, AVersionThatDiffersOnlyInCaseCountsAsAnnounced) {
    remote = std::make_shared<test::FixedRemoteConfig>();
    remote->version = "1.3a";
    Start();
    auto service = Get<GameUpdateNotificationService>();
    EXPECT_EQ(service->TryShowGameUpdate().Result(), EPlayerActionResult::None);
    EXPECT_EQ(service->Data()->LastNotificationVersion, "1.3a");
    // The service holds the same remote object, so the new value reaches it without another
    // `Start`. "1.3A" has two parts like "1.2" and would be stored if it got as far as the version
    // test, so the unchanged "1.3a" shows that it did not.
    remote->version = "1.3A";
    EXPECT_EQ(service->TryShowGameUpdate().Result(), EPlayerActionResult::None);
    EXPECT_EQ(service->Data()->LastNotificationVersion, "1.3a") << "stopped before the version test";
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace lv
