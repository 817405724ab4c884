/*
 * Tests SqlStore and the databases beneath it. The fixture's tests run once per DatabaseKind: its
 * make function yields a TestDatabase, the store is opened from that database's location, and a
 * BackendUnavailable thrown on the way skips the test. The popular listing is compared with a sort
 * in memory, while other tests reopen a database to see what lasted, cut a live connection or
 * check how parameters are renumbered.
 */
#include "online/sql_store.h"

#include <gtest/gtest.h>

#include <random>

#include "backend_factories.h"
#include "online/device_token.h"
#include "online/postgres_database.h"

namespace online::test {
namespace {

// Times are in microseconds. An hour is 3,600,000,000 of them, beyond a signed 32-bit integer, so
// the first factor is widened before multiplying.
constexpr int64_t kHour = int64_t{3600} * 1000000;
constexpr int64_t kDay = 24 * kHour;

struct DatabaseKind {
    std::string name;
    std::function<TestDatabase()> make;
};

// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// object's raw bytes.
void PrintTo(const DatabaseKind& kind, std::ostream* stream) {
    *stream << kind.name;
}

class SqlStoreTest : public ::testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override {
        try {
            _database = GetParam().make();
        } catch (const BackendUnavailable& unavailable) {
            // Skipping in SetUp leaves it at once and the test body does not run, so the null
            // _store is not used.
            GTEST_SKIP() << unavailable.what();
        }
        _store = std::make_unique<SqlStore>(OpenSqlDatabase(_database.location), StoreConfig{});
    }

    // Declared before _store, so it is destroyed after the store that works on it.
    TestDatabase _database;
    std::unique_ptr<SqlStore> _store;
};

/// The popular listing with a window must agree with a plain sort for any window start, whether it falls inside
/// an hour, on a boundary of the store's time buckets or on a level, over a collection that spans two years with
/// ties in likes and in upload time.
TEST_P(SqlStoreTest, WindowedPopularListingMatchesAPlainSort) {
    // The fixed seed makes each run use the same levels and windows, so a failure can be repeated.
    std::mt19937_64 random(5);
    // Integer division drops the part of a day: 1,700,000,000 seconds are 19675.9 days, which
    // becomes day 19675, or second 1,699,920,000.
    const int64_t origin = int64_t{1'700'000'000} * 1'000'000 / kDay * kDay;  // a day boundary
    std::vector<LevelRecord> levels;
    for (int i = 0; i < 300; ++i) {
        LevelRecord level;
        // The number is padded to 20 digits and the index follows it, so ids are unique even when
        // the random part repeats, and their order is unrelated to the order of insertion.
        level.id = fmt::format("l-{:020}", random() % 1000);
        level.id += std::to_string(i);
        level.author = "u-author";
        level.name = "Level";
        level.data = {static_cast<uint8_t>(i)};
        // Just five possible values, -1 to 3, over 300 levels, so ties are frequent and the later
        // sort keys have to decide.
        level.likes = static_cast<int64_t>(random() % 4) - (i % 17 == 0 ? 1 : 0);
        // The four cases give any moment within 730 days, an exact day boundary, a crowd in the
        // last 30 of those days, and the time of the level before. The last case can read index i
        // - 1 because i is at least 3 there.
        switch (i % 4) {
            case 0:
                level.uploadTime = origin + static_cast<int64_t>(random() % (730 * kDay));
                break;
            case 1:
                level.uploadTime = origin + static_cast<int64_t>(random() % 730) * kDay;
                break;  // on a day
            case 2:
                level.uploadTime = origin + 700 * kDay + static_cast<int64_t>(random() % (30 * kDay));
                break;
            default:
                level.uploadTime = levels[static_cast<size_t>(i - 1)].uploadTime;
                break;  // a tie in time
        }
        levels.push_back(level);
    }
    _store->ImportLevels(levels);
    const int64_t latest = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
                               return a.uploadTime < b.uploadTime;
                           })->uploadTime;

    // The start 1 takes in the whole collection, while latest + 1 leaves nothing and expects an
    // empty listing.
    std::vector<int64_t> sinces = {1,
                                   origin,
                                   origin + 1,
                                   latest,
                                   latest + 1,
                                   latest - kDay,
                                   latest - 7 * kDay,
                                   latest - 31 * kDay,
                                   latest - 365 * kDay,
                                   origin + 512 * kDay,
                                   origin + 64 * kDay - 1};
    for (int i = 0; i < 12; ++i) {
        // Odd rounds add one microsecond, which must push the chosen level itself out of the
        // window; even rounds keep it in.
        sinces.push_back(levels[static_cast<size_t>(random() % levels.size())].uploadTime + (i % 2));
        // Depending on i % 5 the start is a multiple of 24, 12, 8, 6 or 4.8 hours after origin;
        // the last of these can fall inside an hour.
        sinces.push_back(origin + static_cast<int64_t>(random() % 740) * kHour * 24 / (1 + i % 5));
    }
    for (const int64_t since : sinces) {
        std::vector<LevelRecord> expected;
        std::copy_if(levels.begin(), levels.end(), std::back_inserter(expected),
                     [&](const LevelRecord& level) { return level.uploadTime >= since; });
        // Sorts by likes, then time, then id, each descending. As ids are unique the order leaves
        // no ties, so the lists can be compared element by element.
        std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return std::tie(a.likes, a.uploadTime, a.id) > std::tie(b.likes, b.uploadTime, b.id);
        });
        // Pages of 7 end in the middle of runs of equal likes, where a cursor that compared likes
        // alone would skip or repeat levels.
        for (const int pageSize : {7, 100}) {
            SCOPED_TRACE(::testing::Message() << "since " << since << ", pages of " << pageSize);
            ListQuery query{.listing = Listing::Popular, .limit = pageSize, .since = since};
            std::vector<std::string> listed;
            for (;;) {
                auto page = _store->ListLevels(query);
                if (page.empty()) {
                    break;
                }
                for (const auto& level : page) {
                    listed.push_back(level.id);
                }
                query.after = ListCursor::After(page.back(), Listing::Popular);
            }
            std::vector<std::string> wanted;
            for (const auto& level : expected) {
                wanted.push_back(level.id);
            }
            ASSERT_EQ(listed, wanted);
        }
    }
}

TEST_P(SqlStoreTest, OpensItsOwnSchemaAgainButNotALaterOne) {
    const std::string token = std::string(64, 'a');
    const std::string user = _store->SignIn(token);
    // The new store is built before the assignment destroys the old one, so the schema is opened a
    // second time while the first store still exists.
    _store = std::make_unique<SqlStore>(OpenSqlDatabase(_database.location), StoreConfig{});
    EXPECT_EQ(_store->SignIn(token), user);

    _store.reset();
    OpenSqlDatabase(_database.location)->Transact([](ISqlSession& session) {
        // Raises the recorded version by one, as a later schema would have it; opening the store
        // must then throw instead of working on it.
        session.Query("UPDATE store_schema SET version = version + 1");
    });
    EXPECT_THROW(SqlStore(OpenSqlDatabase(_database.location), StoreConfig{}), SqlError);
}

TEST(PostgresDatabase, AConnectionThatTheServerDroppedIsReplaced) {
    TestDatabase database;
    try {
        database = MakePostgresTestDatabase();
    } catch (const BackendUnavailable& unavailable) {
        GTEST_SKIP() << unavailable.what();
    }
    // The random part makes the application name unique, so the query below ends this store's
    // connections and not those of others.
    const std::string name = "dropped" + DeviceToken::Generate().substr(0, 8);
    SqlStore store(OpenSqlDatabase(database.location + "&application_name=" + name), StoreConfig{});
    const std::string token = DeviceToken::Generate();
    const std::string user = store.SignIn(token);
    OpenSqlDatabase(database.location)->Transact([&](ISqlSession& session) {
        auto ended =
            session.Query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = ?", {name});
        // Proves that there was a connection to end; without it the test could pass with nothing
        // dropped.
        EXPECT_FALSE(ended.empty());
    });
    // The same store object has to notice the dead connection and replace it within this call,
    // without the caller seeing an error.
    EXPECT_EQ(store.SignIn(token), user);
}

INSTANTIATE_TEST_SUITE_P(Databases, SqlStoreTest,
                         ::testing::Values(DatabaseKind{"Sqlite", MakeSqliteTestDatabase},
                                           DatabaseKind{"Postgres", MakePostgresTestDatabase}),
                         [](const auto& info) { return info.param.name; });

TEST(SqlDatabase, ParametersAreNumberedOutsideQuotesAndComments) {
    // A question mark counts as a parameter only outside single quotes, double quotes and line
    // comments. The doubled quote in 'it''s ?' does not end the string, and numbering resumes
    // after the newline that ends a comment.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SELECT ?", "SELECT $1"},
        {"UPDATE t SET a = ?, b = '?' WHERE c = ? AND d = \"?\"",
         "UPDATE t SET a = $1, b = '?' WHERE c = $2 AND d = \"?\""},
        {"SELECT 'it''s ?', ?", "SELECT 'it''s ?', $1"},
        {"SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2"},
        {"SELECT 1", "SELECT 1"},
    };
    for (const auto& [sql, numbered] : cases) {
        EXPECT_EQ(PostgresDatabase::NumberParameters(sql), numbered);
    }
}

TEST(SqlDatabase, ASqliteFileKeepsCommittedWorkAndDropsFailedWork) {
    auto database = MakeSqliteTestDatabase();
    auto sqlite = OpenSqlDatabase(database.location);
    EXPECT_EQ(sqlite->Dialect(), SqlDialect::Sqlite);
    sqlite->Transact([](ISqlSession& session) {
        session.Query("CREATE TABLE t (a INTEGER, b TEXT, c BLOB)");
        session.Query("INSERT INTO t VALUES (?, ?, ?)", {int64_t{-5}, std::string("x"), Bytes{0, 1}});
        EXPECT_EQ(session.ChangedRows(), 1);
    });
    // The first insert is valid, but the second statement throws, and that must undo the whole
    // transaction: the row with 6 may not be there after reopening.
    EXPECT_THROW(sqlite->Transact([](ISqlSession& session) {
        session.Query("INSERT INTO t VALUES (?, ?, ?)", {int64_t{6}, nullptr, Bytes{}});
        session.Query("no such statement");
    }),
                 SqlError);
    auto reopened = OpenSqlDatabase(database.location);
    reopened->Transact([](ISqlSession& session) {
        auto rows = session.Query("SELECT a, b, c FROM t");
        ASSERT_EQ(rows.size(), 1u);
        // Compares types as well as values, so the number, text and blob must come back as they
        // were bound.
        EXPECT_EQ(rows[0], (SqlRow{int64_t{-5}, std::string("x"), Bytes{0, 1}}));
        // Write-ahead logging is recorded in the file itself, so a connection opened anew reports
        // it too.
        auto mode = session.Query("PRAGMA journal_mode");
        EXPECT_EQ(std::get<std::string>(mode.at(0).at(0)), "wal");
    });
}

}  // namespace
}  // namespace online::test
