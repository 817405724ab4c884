/*
 * Runs the online level service against an in-memory backend and checks its listings, publishing,
 * counters and deletion. The fixture builds the service around a bridge that answers requests at
 * once or holds them until flushed. A test typically fills the backend, calls the service, waits
 * on the task with Result() and reads the service's lists and the queries the backend recorded.
 * The listings share one busy flag but keep their own lists and cursors. A virtual clock and a
 * pinned time zone keep the popular windows independent of the host.
 */
#include "editor/online/level_online_db_service_impl.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "support/fake_online_backend.h"

namespace lv {
namespace {

using TimeGroup = ILevelOnlineDbService::TimeGroup;
constexpr int64_t kSecond = 1'000'000;  // microseconds

/// Sets the process's time zone for the length of a test.
class TimeZone {
public:
    // The former value is copied before Set() runs, because setenv() may invalidate the pointer
    // getenv() returned.
    explicit TimeZone(const char* zone) {
        if (const char* previous = getenv("TZ")) {
            _previous = previous;
        }
        Set(zone);
    }
    // A variable that was absent is removed again rather than left set. Objects may nest: an inner
    // one puts back the outer one's zone.
    ~TimeZone() {
        if (_previous) {
            Set(_previous->c_str());
        } else {
            unsetenv("TZ");
            tzset();
        }
    }

private:
    // Without tzset(), conversions such as localtime_r() may go on using the zone read earlier.
    static void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    std::optional<std::string> _previous;
};

// A text that does not parse fails the test without stopping it. The time part may be left out, as
// in "2026-03-01".
eng::LocalDateTime Date(const std::string& text) {
    eng::LocalDateTime date;
    EXPECT_TRUE(eng::LocalDateTime::Parse(text, date)) << text;
    return date;
}

std::vector<std::string> Names(const SavedLevelList& levels) {
    std::vector<std::string> names;
    for (auto& level : levels) {
        names.push_back(level->Name());
    }
    return names;
}

// Members are built in the order they are declared. `service` comes last because its initialiser
// runs Start(), which uses `bridge` and `containers`; `utc` comes first so that the zone is pinned
// before the clock and engine exist.
class LevelOnlineDbTest : public ::testing::Test {
protected:
    // With the device at 12:00 the backend's clock stands at 11:00. Publish() steps it before
    // stamping, so the first level dates from 11:00:01, inside even the Today window.
    LevelOnlineDbTest() : service(Start()) {
        // Levels are published an hour before the device's time, one second apart.
        backend->clock = (clock->Now().SecondsSinceEpoch() - 3600) * kSecond;
    }
    // Runs before the members are destroyed, so the containers are disposed of while engine and
    // backend still exist.
    ~LevelOnlineDbTest() override {
        for (auto& container : containers) {
            container->Dispose();
        }
    }

    /// A new start of the game's collection service, initialised.
    std::shared_ptr<LevelOnlineDbService> Start() {
        // Each call makes its own container, so a second service starts with empty lists and no
        // cursors but talks to the same bridge and backend.
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(std::static_pointer_cast<IOnlineBackend>(bridge)).As<IOnlineBackend>();
        builder.Register<LevelOnlineDbService>().As<ILevelOnlineDbService>().AsSelf();
        auto started = containers.emplace_back(builder.Build())->Resolve<LevelOnlineDbService>();
        EXPECT_TRUE(started->Initialize());
        return started;
    }

    /// Publishes levels named "a", "b", ... one second apart, by the given author.
    void Publish(int count, const std::string& author = "user-1") {
        // The clock moves before each record, so the last level published is the newest. Names
        // follow from the number of records present: after Publish(2) the next is "c". Removing
        // records in between can make names and ids repeat.
        for (int i = 0; i < count; ++i) {
            backend->clock += kSecond;
            auto name = std::string(1, static_cast<char>('a' + backend->levels.size()));
            backend->levels.push_back({.id = "id-" + name,
                                       .author = author,
                                       .name = name,
                                       .data = {1, 2},
                                       .image = {3},
                                       .likes = 0,
                                       .uploadTime = backend->clock});
        }
    }

    TimeZone utc{"UTC"};
    // The engine takes ownership on the next line; this pointer only serves to move the time and
    // must not be deleted.
    eng::VirtualClock* clock = new eng::VirtualClock(Date("2026-03-01T12:00"));
    eng::Engine engine{std::unique_ptr<eng::IClock>(clock)};
    eng::LogCapture log;
    std::shared_ptr<test::MemoryBackend> backend = std::make_shared<test::MemoryBackend>();
    std::shared_ptr<test::FakeOnlineBackend> bridge =
        std::make_shared<test::FakeOnlineBackend>(backend, std::string(64, 'a'));
    std::vector<std::shared_ptr<eng::Container>> containers;
    std::shared_ptr<LevelOnlineDbService> service;
};

TEST_F(LevelOnlineDbTest, TheNewestListingGrowsBatchByBatchFromItsCursor) {
    Publish(5);
    const auto& newest = service->DownloadedUserLevelsNew();
    service->DownloadNextNewLevels(2).Result();
    EXPECT_EQ(Names(newest), (std::vector<std::string>{"e", "d"}));
    service->DownloadNextNewLevels(2).Result();
    service->DownloadNextNewLevels(2).Result();  // a short batch still moves the cursor to its last level
    EXPECT_EQ(Names(newest), (std::vector<std::string>{"e", "d", "c", "b", "a"}));
    // A query carries the cursor it was sent with: the batches were e-d, c-b and a, so the third
    // request went out after "b".
    ASSERT_TRUE(backend->queries.back().after);
    EXPECT_EQ(backend->queries.back().after->id, "id-b");
    service->DownloadNextNewLevels(2).Result();  // nothing more: the cursor stays on "a"
    service->DownloadNextNewLevels(2).Result();
    // The fourth request finds nothing. Had it cleared the cursor, the fifth would start over and
    // list "e" again.
    EXPECT_EQ(backend->queries.back().after->id, "id-a");
    EXPECT_EQ(newest.size(), 5u);
    EXPECT_EQ(backend->queries.back().listing, online::Listing::Newest);
    EXPECT_EQ(backend->queries.back().limit, 2);
}

TEST_F(LevelOnlineDbTest, OneListingDownloadsAtATimeAndTheOthersCompleteAtOnceWithNothing) {
    Publish(3);
    // From here requests wait for Flush(), which keeps the first download in flight while the
    // others are tried.
    bridge->immediate = false;
    auto newest = service->DownloadNextNewLevels(2);
    EXPECT_FALSE(newest.IsCompleted());
    // A call that finds the shared flag set is not queued: its task is already complete and its
    // list stays as it was.
    auto week = service->DownloadNextPopularLevels(2, TimeGroup::Week);
    auto custom = service->DownloadNextCustomLevelsByName(2, "a");
    EXPECT_TRUE(week.IsCompleted() && custom.IsCompleted());
    EXPECT_EQ(bridge->Waiting(), 1u) << "nothing else was asked of the backend";

    service->ResetCustomSearch();  // refused while a download runs
    bridge->Flush();
    newest.Result();
    EXPECT_EQ(service->DownloadedUserLevelsNew().size(), 2u);
    EXPECT_TRUE(service->GetDownloadedUserLevelsPopular(TimeGroup::Week).empty());
    EXPECT_TRUE(service->DownloadedUserLevelsCustom().empty());

    // The Week listing then starts from the beginning: its cursor was never touched.
    bridge->immediate = true;
    service->DownloadNextPopularLevels(2, TimeGroup::Week).Result();
    EXPECT_FALSE(backend->queries.back().after);
    EXPECT_EQ(service->GetDownloadedUserLevelsPopular(TimeGroup::Week).size(), 2u);
}

TEST_F(LevelOnlineDbTest, AResetDuringADownloadIsIgnoredAndTheSearchGoesOnAfterTheOldCursor) {
    // Names run on across the calls: "ann" has a and b, "bob" c and d, "al" e. "al" sorts before
    // "an", so e stays out of the author search.
    Publish(2, "ann");
    Publish(2, "bob");
    Publish(1, "al");
    service->DownloadNextCustomLevelsByAuthor(2, "an").Result();
    EXPECT_EQ(Names(service->DownloadedUserLevelsCustom()), (std::vector<std::string>{"a", "b"}));

    bridge->immediate = false;
    auto next = service->DownloadNextCustomLevelsByAuthor(2, "an");
    service->ResetCustomSearch();
    bridge->Flush();
    next.Result();
    EXPECT_EQ(Names(service->DownloadedUserLevelsCustom()), (std::vector<std::string>{"a", "b", "c", "d"}))
        << "authors at or after the text, not only its own";

    bridge->immediate = true;
    service->ResetCustomSearch();
    EXPECT_TRUE(service->DownloadedUserLevelsCustom().empty());
    service->DownloadNextCustomLevelsByName(5, "e").Result();
    EXPECT_EQ(Names(service->DownloadedUserLevelsCustom()), (std::vector<std::string>{"e"}));
    EXPECT_FALSE(backend->queries.back().after) << "a reset search starts at the beginning";
}

TEST_F(LevelOnlineDbTest, APopularListIsCreatedOnFirstUseAndStaysTheSameList) {
    // The address is compared, so a reference taken before the first download must see the levels
    // arrive in it.
    const auto* year = &service->GetDownloadedUserLevelsPopular(TimeGroup::Year);
    EXPECT_TRUE(year->empty());
    Publish(2);
    service->DownloadNextPopularLevels(5, TimeGroup::Year).Result();
    EXPECT_EQ(&service->GetDownloadedUserLevelsPopular(TimeGroup::Year), year);
    EXPECT_EQ(year->size(), 2u);
    EXPECT_TRUE(service->GetDownloadedUserLevelsPopular(TimeGroup::All).empty());
}

TEST_F(LevelOnlineDbTest, TheWindowsStartFromTheDevicesLocalTimeInUtc) {
    struct Case {
        const char* zone;
        const char* now;
        TimeGroup group;
        const char* start;  // UTC
    };
    // The step back is made on the local calendar and then converted to UTC. A day missing from
    // the target month becomes its last: 31 March less a month is 28 February. POSIX writes zones
    // east of Greenwich with a minus, so "MSK-3" is three hours ahead of UTC. In the last case 1
    // March 01:00 becomes 1 February 01:00, or 31 January 22:00 UTC; converting first would give
    // 28 January 22:00.
    std::vector<Case> cases{
        {"UTC", "2026-03-01T12:00", TimeGroup::Today, "2026-02-28T12:00"},
        {"UTC", "2026-03-01T12:00", TimeGroup::Week, "2026-02-22T12:00"},
        {"UTC", "2026-03-31T08:30", TimeGroup::Month, "2026-02-28T08:30"},
        {"UTC", "2028-02-29T00:00", TimeGroup::Year, "2027-02-28T00:00"},
        {"UTC", "2026-01-15T00:00", TimeGroup::Month, "2025-12-15T00:00"},
        {"MSK-3", "2026-03-02T12:00", TimeGroup::Today, "2026-03-01T09:00"},
        {"MSK-3", "2026-03-01T01:00", TimeGroup::Month, "2026-01-31T22:00"},
    };
    for (const auto& test : cases) {
        // Replaces the fixture's UTC for one pass. SecondsSinceEpoch() takes the fields as they
        // stand, so `start` can be written in UTC regardless.
        TimeZone zone(test.zone);
        EXPECT_EQ(LevelOnlineDbService::WindowStart(test.group, Date(test.now)),
                  Date(test.start).SecondsSinceEpoch() * kSecond)
            << test.zone << " " << test.now << " " << static_cast<int>(test.group);
    }
    EXPECT_EQ(LevelOnlineDbService::WindowStart(TimeGroup::All, Date("2026-03-01")), 0);
}

TEST_F(LevelOnlineDbTest, ThePopularWindowsFollowTheDeviceClock) {
    int64_t now = Date("2026-03-01T12:00").SecondsSinceEpoch() * kSecond;
    auto level = [](const std::string& name, int64_t likes, int64_t uploadTime) {
        online::LevelRecord record;
        record.id = record.name = name;
        record.likes = likes;
        record.uploadTime = uploadTime;
        return record;
    };
    // The most liked level is three days old: it must be missing from Today yet lead All, where
    // likes decide the order.
    backend->levels = {level("old", 9, now - 3 * 86400 * kSecond), level("new", 1, now - 3600 * kSecond),
                       level("liked", 5, now - 7200 * kSecond)};
    service->DownloadNextPopularLevels(10, TimeGroup::Today).Result();
    EXPECT_EQ(Names(service->GetDownloadedUserLevelsPopular(TimeGroup::Today)),
              (std::vector<std::string>{"liked", "new"}));
    service->DownloadNextPopularLevels(10, TimeGroup::All).Result();
    EXPECT_EQ(Names(service->GetDownloadedUserLevelsPopular(TimeGroup::All)),
              (std::vector<std::string>{"old", "liked", "new"}));

    clock->SetDate(Date("2026-03-02T13:00"));  // a day fast
    service->DownloadNextPopularLevels(10, TimeGroup::Week).Result();
    EXPECT_EQ(service->GetDownloadedUserLevelsPopular(TimeGroup::Week).size(), 3u);
    backend->queries.clear();
    // The first service already holds two levels and a cursor for Today, so a new one is needed to
    // see the shifted window. That starts on 1 March at 13:00, after the uploads at 10:00 and
    // 11:00.
    auto fresh = Start();
    fresh->DownloadNextPopularLevels(10, TimeGroup::Today).Result();
    EXPECT_TRUE(fresh->GetDownloadedUserLevelsPopular(TimeGroup::Today).empty());
    EXPECT_EQ(backend->queries.at(0).since, Date("2026-03-01T13:00").SecondsSinceEpoch() * kSecond);
}

TEST_F(LevelOnlineDbTest, EachListingMeetsAFailureInItsOwnWayAndFreesTheFlag) {
    backend->offline = true;
    EXPECT_THROW(service->DownloadNextNewLevels(2).Result(), online::BackendError);
    EXPECT_TRUE(log.Lines().empty()) << "the newest listing leaves the failure to its caller";

    // The popular and custom listings catch the failure and log it, so Result() returns normally.
    // Each message also shows that the failure before it freed the flag, as a refused call would
    // never reach the backend.
    service->DownloadNextPopularLevels(2, TimeGroup::Month).Result();
    EXPECT_TRUE(log.Contains("The backend is unreachable", eng::LogLevel::Info));
    service->DownloadNextCustomLevelsByName(2, "a").Result();
    EXPECT_TRUE(log.Contains("Couldn't load: The backend is unreachable", eng::LogLevel::Info));
    EXPECT_EQ(log.Lines().size(), 2u);

    backend->offline = false;
    Publish(1);
    service->DownloadNextNewLevels(2).Result();
    EXPECT_EQ(service->DownloadedUserLevelsNew().size(), 1u) << "a failure never leaves the flag set";
}

TEST_F(LevelOnlineDbTest, PublishingYieldsTheNewIdAndStoresItInTheLevel) {
    auto level = std::make_shared<SavedLevelContainer>();
    level->SetName("Bridge");
    level->SetData({1, 2, 3});
    level->SetImage({9});
    // The author passed in does not decide the stored one: "Default" goes in, the record carries
    // "user-1".
    EXPECT_EQ(service->PublishLevel(level, "Default").Result(), "level-1");
    EXPECT_EQ(level->Id(), "level-1");
    EXPECT_TRUE(log.Contains("Added data", eng::LogLevel::Info));
    ASSERT_EQ(backend->levels.size(), 1u);
    EXPECT_EQ(backend->levels[0].author, "user-1") << "the backend names the signed-in player";
    EXPECT_EQ(backend->levels[0].data, (std::vector<uint8_t>{1, 2, 3}));

    log.Clear();
    backend->offline = true;
    EXPECT_THROW(service->PublishLevel(level, "user-1").Result(), online::BackendError);
    EXPECT_EQ(level->Id(), "level-1");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelOnlineDbTest, CountersMoveOnlineOnlyAndFailOnADeletedLevel) {
    Publish(1);
    // Listed before the counters change, so the last check compares an earlier object with the
    // backend's new count, 2 - 1 = 1.
    service->DownloadNextNewLevels(1).Result();
    service->AddLike("id-a").Result();
    service->AddLike("id-a").Result();
    service->RemoveLike("id-a").Result();
    service->AddDislike("id-a").Result();
    service->AddDislike("id-a").Result();
    service->RemoveDislike("id-a").Result();
    EXPECT_EQ(backend->Find("id-a").likes, 1);
    EXPECT_EQ(backend->dislikes["id-a"], 1);
    EXPECT_EQ(service->DownloadedUserLevelsNew()[0]->Likes(), 0) << "a listed level keeps the count it had";

    backend->levels.clear();
    EXPECT_THROW(service->AddLike("id-a").Result(), online::BackendError);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelOnlineDbTest, DeletingDropsThatObjectFromItsListsButNotAnotherObjectOfTheSameLevel) {
    Publish(3);
    service->DownloadNextNewLevels(5).Result();
    service->DownloadNextPopularLevels(5, TimeGroup::All).Result();
    service->DownloadNextPopularLevels(5, TimeGroup::Week).Result();
    service->DownloadNextCustomLevelsByAuthor(5, "").Result();
    const auto& newest = service->DownloadedUserLevelsNew();
    const auto& all = service->GetDownloadedUserLevelsPopular(TimeGroup::All);
    const auto& week = service->GetDownloadedUserLevelsPopular(TimeGroup::Week);
    const auto& custom = service->DownloadedUserLevelsCustom();
    int updates = 0;
    auto subscription = service->OnLevelsListUpdated().Subscribe([&updates] { ++updates; });

    // Each list holds its own object of each level; a favourite's stored copy is one more.
    auto level = newest[0];
    ASSERT_EQ(level->Name(), "c");
    auto favourite = std::make_shared<SavedLevelContainer>(*level);
    // The failing deletion comes first: id, lists and update event must stay untouched until the
    // backend has agreed.
    backend->offline = true;
    EXPECT_THROW(service->DeleteLevel(level).Result(), online::BackendError);
    EXPECT_EQ(level->Id(), "id-c");
    EXPECT_EQ(newest.size(), 3u);
    EXPECT_EQ(updates, 0);
    backend->offline = false;

    // Lists drop the object itself and do not match by id, so `all` keeps its own "c" although the
    // backend's record is gone.
    service->DeleteLevel(level).Result();
    EXPECT_EQ(level->Id(), "");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Names(newest), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Names(all), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(favourite->Id(), "id-c");
    EXPECT_EQ(backend->levels.size(), 2u);

    // An object is dropped from whichever lists hold it.
    for (const auto* list : {&all, &week, &custom}) {
        auto listed = (*list)[1];
        service->DeleteLevel(listed).Result();
        EXPECT_EQ(list->size(), 2u);
        EXPECT_EQ(std::find(list->begin(), list->end(), listed), list->end());
        // Puts "b" back, since the second entry of the next list has the same id and its deletion
        // should find a record.
        backend->levels.push_back({.id = "id-b",
                                   .author = "user-1",
                                   .name = "b",
                                   .data = {},
                                   .image = {},
                                   .likes = 0,
                                   .uploadTime = backend->clock});
    }
    EXPECT_EQ(updates, 4);
}

TEST_F(LevelOnlineDbTest, AListedLevelTakesEveryFieldOfItsRecordEvenAnEmptyName) {
    // Data and image get different bytes, so a mix-up of the two would show.
    auto level = LevelOnlineDbService::DocumentToContainer(
        {.id = "x", .author = "u", .name = "", .data = {7}, .image = {8}, .likes = 42, .uploadTime = 5});
    EXPECT_EQ(level->Id(), "x");
    EXPECT_EQ(level->Name(), "");
    EXPECT_EQ(level->Data(), std::vector<uint8_t>{7});
    EXPECT_EQ(level->Image(), std::vector<uint8_t>{8});
    EXPECT_EQ(level->Likes(), 42);
}

}  // namespace
}  // namespace lv
