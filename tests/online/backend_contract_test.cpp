/*
 * Holds the behaviour that each backend must share, run once per factory as a parameterised suite.
 * `BackendContract` makes a backend, signs in players by device token and reads the collection
 * back through `ListLevels`, so most effects are judged by what a later read returns.
 * `ListingContract` adds a fixed collection full of ties and compares the backend's pages with a
 * sort done locally. `Restart` gives the backend a new configuration over the same stored data.
 * Refusals are told apart by the kind of `BackendError`, which `ErrorOf` extracts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "backend_factories.h"
#include "online/device_token.h"

namespace online::test {
namespace {

using Kind = BackendError::Kind;

/// Runs `call` and yields the kind of `BackendError` it threw; fails the test when it threw none.
template <class Call>
std::optional<Kind> ErrorOf(Call&& call) {
    try {
        call();
    } catch (const BackendError& error) {
        return error.GetKind();
    }
    // `ADD_FAILURE` does not leave the function. The empty optional equals no `Kind`, so the
    // caller's comparison fails too. Exceptions of other types pass through and fail the test by
    // themselves.
    ADD_FAILURE() << "the call succeeded";
    return std::nullopt;
}

// Microseconds since 1970, the unit and origin `uploadTime` is compared in.
int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Different seeds give levels with different bytes. The data holds both 0 and 255, so a backend
// that treats it as text would not return it unchanged.
LevelDraft Draft(const std::string& name, uint8_t seed = 1) {
    return LevelDraft{.name = name, .data = {seed, 0, 255, seed}, .image = {0xff, 0xd8, seed}};
}

/// Every page of `query`, `pageSize` levels at a time, each page starting after the last one's final level.
std::vector<LevelRecord> AllPages(IBackend& backend, ListQuery query, int pageSize) {
    // Replaces whatever limit the caller's query had.
    query.limit = pageSize;
    std::vector<LevelRecord> all;
    for (;;) {
        auto page = backend.ListLevels(query);
        EXPECT_LE(static_cast<int>(page.size()), pageSize);
        // Stops at an empty page and not at a short one, so the request past the last level is
        // tested as well: 20 levels by 7 come as 7, 7, 6 and 0.
        if (page.empty()) {
            return all;
        }
        // The cursor is made for the listing in use, because the position after a level depends on
        // what that listing sorts by.
        query.after = ListCursor::After(page.back(), query.listing);
        all.insert(all.end(), page.begin(), page.end());
    }
}

std::vector<std::string> Ids(const std::vector<LevelRecord>& levels) {
    std::vector<std::string> ids;
    for (const auto& level : levels) {
        ids.push_back(level.id);
    }
    return ids;
}

class BackendContract : public ::testing::TestWithParam<BackendFactory> {
protected:
    void SetUp() override { Make({}); }

    void Make(const StoreConfig& config) {
        try {
            _test = GetParam().make(config);
        } catch (const BackendUnavailable& unavailable) {
            // Ends only this function, but a skip during `SetUp` keeps the test body from running,
            // so `_test` is not used while null. A derived `SetUp` has to check `IsSkipped()`
            // itself.
            GTEST_SKIP() << GetParam().name << " is not available here: " << unavailable.what();
        }
    }

    // Fetched anew at each use, so no test carries a reference across a `Restart`.
    IBackend& Backend() { return _test->Backend(); }

    /// A new device, signed in; yields its token.
    std::string NewPlayer(std::string* userId = nullptr) {
        // Signing in with a token not seen before is what creates the user; there is no separate
        // registration.
        std::string token = DeviceToken::Generate();
        std::string id = Backend().SignIn(token);
        if (userId != nullptr) {
            *userId = id;
        }
        return token;
    }

    /// The whole collection, read through the newest listing.
    std::vector<LevelRecord> Everything() { return AllPages(Backend(), {.listing = Listing::Newest}, 100); }

    std::unique_ptr<TestBackend> _test;
};

TEST_P(BackendContract, ADeviceKeepsItsUserAndDevicesDiffer) {
    const std::string token = DeviceToken::Generate();
    const std::string user = Backend().SignIn(token);
    EXPECT_FALSE(user.empty());
    EXPECT_EQ(Backend().SignIn(token), user);
    EXPECT_NE(Backend().SignIn(DeviceToken::Generate()), user);

    // Passes an empty configuration; users and levels stored earlier must still be there.
    _test->Restart({});
    EXPECT_EQ(Backend().SignIn(token), user) << "the user outlives the backend's restart";

    // Several requests of one new device at once still make one user.
    const std::string fresh = DeviceToken::Generate();
    // Sized before any thread starts, so the elements never move. Each thread writes its own
    // element, which needs no lock.
    std::vector<std::string> seen(8);
    std::vector<std::thread> threads;
    for (auto& id : seen) {
        // `id` is a reference to an element, so capturing it by reference binds the thread to that
        // element and not to the loop variable.
        threads.emplace_back([&] { id = Backend().SignIn(fresh); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Eight equal ids collapse into one; a race that made a second user would leave two.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 1u);
}

TEST_P(BackendContract, MalformedAndUnknownTokensAreRefused) {
    const std::string unknown = DeviceToken::Generate();
    const std::string upper = [] {
        std::string token = DeviceToken::Generate();
        std::transform(token.begin(), token.end(), token.begin(), ::toupper);
        // A token may by chance hold digits only, and then upper case changes nothing and it would
        // still be well formed. Putting an "A" in front guarantees a capital letter.
        return token.find_first_of("ABCDEF") == std::string::npos ? token.replace(0, 1, "A") : token;
    }();
    // The derived tokens are one character short, one too long and in the wrong case. The last two
    // are both 64 characters long, the final one as 11 + 53, so they differ from a token by their
    // characters.
    for (const std::string& bad : {std::string(), std::string("x"), unknown.substr(1), unknown + "0", upper,
                                   std::string(64, 'g'), "' OR 1=1 --" + std::string(53, '0')}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ErrorOf([&] { Backend().SignIn(bad); }), Kind::Unauthorized);
    }
    // `unknown` is well formed but was never signed in. These calls must refuse it and not create
    // a user on the way, as `SignIn` would.
    EXPECT_EQ(ErrorOf([&] { Backend().PublishLevel(unknown, Draft("Lost")); }), Kind::Unauthorized);
    EXPECT_EQ(ErrorOf([&] { Backend().ReadCloud(unknown); }), Kind::Unauthorized);
    EXPECT_EQ(ErrorOf([&] { Backend().WriteCloud(unknown, {{"Money", "1"}}, false); }), Kind::Unauthorized);
    EXPECT_EQ(ErrorOf([&] { Backend().ReadCloud("not a token"); }), Kind::Unauthorized);
    // The refused publish left no level behind. Listing itself takes no token.
    EXPECT_TRUE(Everything().empty());
}

TEST_P(BackendContract, APublishedLevelListsEveryField) {
    std::string author;
    const std::string token = NewPlayer(&author);
    LevelDraft draft{.name = "Кошкин дом ✨", .data = {}, .image = {}};
    // Since 7 is odd, `i * 7` runs through all 256 byte values every 256 steps, and the image
    // counts down through them. Any byte that a backend alters or cuts off would show.
    for (int i = 0; i < 3000; ++i) {
        draft.data.push_back(static_cast<uint8_t>(i * 7));
        draft.image.push_back(static_cast<uint8_t>(255 - i % 256));
    }
    const int64_t before = NowMicros();
    const std::string id = Backend().PublishLevel(token, draft);
    const int64_t after = NowMicros();

    auto levels = Everything();
    ASSERT_EQ(levels.size(), 1u);
    const LevelRecord& level = levels[0];
    EXPECT_EQ(level.id, id);
    EXPECT_EQ(level.author, author);
    EXPECT_EQ(level.name, draft.name);
    EXPECT_EQ(level.data, draft.data);
    EXPECT_EQ(level.image, draft.image);
    EXPECT_EQ(level.likes, 0);
    // Stamped by the backend's clock, which runs on this machine here.
    EXPECT_GE(level.uploadTime, before - 5'000'000);
    EXPECT_LE(level.uploadTime, after + 5'000'000);

    // Empty data and image, and the largest allowed, store as they are.
    const std::string empty = Backend().PublishLevel(token, {.name = "", .data = {}, .image = {}});
    // Exactly at the limits, which must be accepted. `OversizedOrMalformedRequestsChangeNothing`
    // tries one more of each.
    LevelDraft largest{.name = std::string(Limits::kMaxLevelName, 'n'),
                       .data = Bytes(Limits::kMaxLevelData, 1),
                       .image = Bytes(Limits::kMaxLevelImage, 2)};
    const std::string big = Backend().PublishLevel(token, largest);
    levels = Everything();
    ASSERT_EQ(levels.size(), 3u);
    // Matched by id and not by position, because levels stamped with the same time are listed in
    // order of id and not of publishing.
    for (const auto& listed : levels) {
        if (listed.id == empty) {
            EXPECT_TRUE(listed.data.empty() && listed.image.empty() && listed.name.empty());
        } else if (listed.id == big) {
            EXPECT_EQ(listed.name, largest.name);
            EXPECT_EQ(listed.data, largest.data);
            EXPECT_EQ(listed.image, largest.image);
        }
    }
}

TEST_P(BackendContract, OversizedOrMalformedRequestsChangeNothing) {
    const std::string token = NewPlayer();
    // One level and one cloud entry exist beforehand, so the end of the test can tell that the
    // refused requests neither added nor altered anything.
    const std::string kept = Backend().PublishLevel(token, Draft("Kept"));
    Backend().WriteCloud(token, {{"Money", "10"}}, false);

    // Each draft breaks one rule and is valid otherwise, so the refusal can only come from that
    // rule. The name with a NUL is built with its length, 3, because a plain literal would end at
    // the NUL.
    const std::vector<std::pair<const char*, LevelDraft>> drafts = {
        {"long name", {.name = std::string(Limits::kMaxLevelName + 1, 'n'), .data = {1}, .image = {1}}},
        {"broken UTF-8", {.name = "cat\xff", .data = {1}, .image = {1}}},
        {"NUL in name", {.name = std::string("a\0b", 3), .data = {1}, .image = {1}}},
        {"large data", {.name = "x", .data = Bytes(Limits::kMaxLevelData + 1, 1), .image = {1}}},
        {"large image", {.name = "x", .data = {1}, .image = Bytes(Limits::kMaxLevelImage + 1, 1)}},
    };
    for (const auto& [what, draft] : drafts) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ErrorOf([&] { Backend().PublishLevel(token, draft); }), Kind::BadRequest);
    }

    // Each query again has a single fault: a limit just outside its range on either side, a
    // negative time, a search text that is too long or cut in the middle of a character, or a
    // value that is no listing.
    const std::vector<std::pair<const char*, ListQuery>> queries = {
        {"empty page", {.listing = Listing::Newest, .limit = 0}},
        {"page too long", {.listing = Listing::Newest, .limit = Limits::kMaxPageSize + 1}},
        {"window before 1970", {.listing = Listing::Popular, .since = -1}},
        {"long search", {.listing = Listing::Name, .text = std::string(Limits::kMaxSearchText + 1, 'a')}},
        {"broken search", {.listing = Listing::Author, .text = "\xc3"}},
        {"unknown listing", {.listing = static_cast<Listing>(17)}},
    };
    for (const auto& [what, query] : queries) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ErrorOf([&] { Backend().ListLevels(query); }), Kind::BadRequest);
    }

    // A counter moves by +1 or -1 only, so no change, larger steps and both signs are tried.
    for (int delta : {0, 2, -2, 100}) {
        EXPECT_EQ(ErrorOf([&] { Backend().ChangeCounter(token, kept, Counter::Likes, delta); }), Kind::BadRequest);
    }

    // Each write pairs a valid entry with a bad one and must be refused whole. The map sorts by
    // key, so the empty key and "Big" come before "Fine" while the keys with k come after it: a
    // backend storing entry by entry would leave "Fine" behind in the latter cases.
    const std::vector<std::pair<const char*, std::map<std::string, std::string>>> writes = {
        {"empty key", {{"Fine", "1"}, {"", "2"}}},
        {"long key", {{"Fine", "1"}, {std::string(Limits::kMaxCloudKey + 1, 'k'), "2"}}},
        {"broken key", {{"Fine", "1"}, {"k\xfe", "2"}}},
        {"large value", {{"Fine", "1"}, {"Big", std::string(Limits::kMaxCloudValue + 1, 'v')}}},
    };
    for (const auto& [what, entries] : writes) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ErrorOf([&] { Backend().WriteCloud(token, entries, false); }), Kind::BadRequest);
    }

    auto levels = Everything();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].id, kept);
    EXPECT_EQ(levels[0].likes, 0);
    // "Fine" is absent, so no part of a refused write was stored.
    EXPECT_EQ(Backend().ReadCloud(token), (std::map<std::string, std::string>{{"Money", "10"}}));
}

/// A collection with ties: four players, three names, likes from 0 to 2 over twenty levels.
class ListingContract : public BackendContract {
protected:
    void SetUp() override {
        BackendContract::SetUp();
        // The skip in the base `SetUp` returned from `Make` only. Without this check the code
        // below would use a backend that was never made.
        if (IsSkipped()) {
            return;
        }
        for (int player = 0; player < 4; ++player) {
            _players.push_back(NewPlayer());
        }
        const char* names[] = {"Same", "Other", "Same", "Third"};
        // Authors change with every level and names with every four. "Same" covers levels 0-3,
        // 8-11 and 16-19, twelve in all, and each player has five levels.
        for (int i = 0; i < 20; ++i) {
            const std::string& token = _players[static_cast<size_t>(i % 4)];
            const std::string id = Backend().PublishLevel(token, Draft(names[(i / 4) % 4], static_cast<uint8_t>(i)));
            // The count is 0, 1, 2, 0, 1, 2 and so on, which gives seven levels with no like,
            // seven with one and six with two. The first player gives them all, so one player may
            // like a level more than once.
            for (int like = 0; like < (i * 7) % 3; ++like) {
                Backend().ChangeCounter(_players[0], id, Counter::Likes, +1);
            }
        }
        // Taken from the backend because ids, authors and upload times are its own. The expected
        // lists are sorted from this copy, so a wrong order in this listing does not affect them.
        _all = Everything();
        ASSERT_EQ(_all.size(), 20u);
    }

    /// The collection sorted by `before`, keeping those that `keep` accepts.
    template <class Keep, class Before>
    std::vector<std::string> Expected(Keep keep, Before before) {
        std::vector<LevelRecord> levels;
        std::copy_if(_all.begin(), _all.end(), std::back_inserter(levels), keep);
        // `std::sort` does not keep equal elements in place. The orders passed in end with the id,
        // so no two levels compare equal and the result is fixed.
        std::sort(levels.begin(), levels.end(), before);
        return Ids(levels);
    }

    /// Pages of every size give the expected levels in order, none skipped and none repeated.
    void ExpectPaging(const ListQuery& query, const std::vector<std::string>& expected) {
        // Pages of one put a cursor after every level, also in the middle of ties. For all twenty
        // levels, 3 and 7 end on a short page of 2 and of 6, and 100 takes them at once.
        for (int pageSize : {1, 3, 7, 100}) {
            SCOPED_TRACE(::testing::Message() << "pages of " << pageSize);
            EXPECT_EQ(Ids(AllPages(Backend(), query, pageSize)), expected);
        }
    }

    std::vector<std::string> _players;
    std::vector<LevelRecord> _all;
};

// Comparing the tuples with `>` sorts all three fields downwards: most likes first, then the
// latest upload, then the greatest id.
auto PopularOrder = [](const LevelRecord& a, const LevelRecord& b) {
    return std::tie(a.likes, a.uploadTime, a.id) > std::tie(b.likes, b.uploadTime, b.id);
};

TEST_P(ListingContract, NewestPagesByUploadTimeThenId) {
    ExpectPaging({.listing = Listing::Newest}, Expected([](const auto&) { return true; },
                                                        [](const auto& a, const auto& b) {
                                                            return std::tie(a.uploadTime, a.id) >
                                                                   std::tie(b.uploadTime, b.id);
                                                        }));
}

TEST_P(ListingContract, PopularPagesByLikesThenTimeWithinItsWindow) {
    ExpectPaging({.listing = Listing::Popular}, Expected([](const auto&) { return true; }, PopularOrder));
    std::vector<int64_t> times;
    for (const auto& level : _all) {
        times.push_back(level.uploadTime);
    }
    std::sort(times.begin(), times.end());
    // Windows that start at a level (which is inside), just after one, and after every level.
    for (const int64_t since : {times[0], times[7], times[7] + 1, times[19], times[19] + 1}) {
        SCOPED_TRACE(::testing::Message() << "since " << since);
        ExpectPaging({.listing = Listing::Popular, .since = since},
                     Expected([&](const LevelRecord& level) { return level.uploadTime >= since; }, PopularOrder));
    }
}

TEST_P(ListingContract, AuthorListsFromTheTextOnInAuthorOrder) {
    std::set<std::string> authors;
    for (const auto& level : _all) {
        authors.insert(level.author);
    }
    // Four players published, so the indexes 0 to 3 used below exist. The set leaves them sorted
    // by bytes, the same order in which the expected lists compare authors.
    const std::vector<std::string> sorted(authors.begin(), authors.end());
    auto byAuthor = [](const LevelRecord& a, const LevelRecord& b) {
        return std::tie(a.author, a.id) < std::tie(b.author, b.id);
    };
    // The text is a lower bound and not a filter: `sorted[1]` expects the levels of that author
    // and of the two after it, 15 in all. With "!" appended the text is greater than that author,
    // whose five levels drop out.
    for (const std::string& text : {std::string(), sorted[1], sorted[1] + "!", sorted[3], std::string("~")}) {
        SCOPED_TRACE(text);
        ExpectPaging({.listing = Listing::Author, .text = text},
                     Expected([&](const LevelRecord& level) { return level.author >= text; }, byAuthor));
    }
    // A cursor from before the text moves the start no earlier than the text.
    ListQuery query{.listing = Listing::Author, .limit = 100, .text = sorted[2]};
    // For this listing the cursor's `text` holds an author, here one that sorts before the query's
    // own text.
    query.after = ListCursor{.id = "", .likes = 0, .uploadTime = 0, .text = sorted[0]};
    EXPECT_EQ(Ids(Backend().ListLevels(query)),
              Expected([&](const LevelRecord& level) { return level.author >= sorted[2]; }, byAuthor));
}

TEST_P(ListingContract, NameListsExactMatchesOnly) {
    auto byId = [](const LevelRecord& a, const LevelRecord& b) { return a.id < b.id; };
    // "same" differs from a stored name in case alone and "Sam" is the beginning of one; neither
    // may match.
    for (const std::string& text : {"Same", "Other", "same", "Sam", "Nothing"}) {
        SCOPED_TRACE(text);
        ExpectPaging({.listing = Listing::Name, .text = text},
                     Expected([&](const LevelRecord& level) { return level.name == text; }, byId));
    }
    // Checks against a number counted by hand, so the test cannot pass on lists that are all
    // empty.
    EXPECT_EQ(Ids(AllPages(Backend(), {.listing = Listing::Name, .text = "Same"}, 100)).size(), 12u);
}

TEST_P(BackendContract, CountersMoveByOneAndNeedALevel) {
    const std::string token = NewPlayer();
    const std::string id = Backend().PublishLevel(token, Draft("Counted"));
    Backend().ChangeCounter(token, id, Counter::Likes, +1);
    Backend().ChangeCounter(token, id, Counter::Likes, +1);
    Backend().ChangeCounter(token, id, Counter::Likes, -1);
    Backend().ChangeCounter(token, id, Counter::Dislikes, +1);
    Backend().ChangeCounter(token, id, Counter::Dislikes, +1);
    // Two likes up and one down leave 1, and the two dislikes take nothing from it.
    EXPECT_EQ(Everything().at(0).likes, 1) << "dislikes never show in likes";
    Backend().ChangeCounter(token, id, Counter::Likes, -1);
    Backend().ChangeCounter(token, id, Counter::Likes, -1);
    // Likes may fall below zero: 1 less 2 is -1, with no floor at 0.
    EXPECT_EQ(Everything().at(0).likes, -1);

    // An empty or malformed id counts as a level that does not exist, so the answer is `NotFound`
    // and not `BadRequest`.
    for (const std::string& missing : {std::string("l-nosuchlevel"), std::string(), std::string("\xff")}) {
        EXPECT_EQ(ErrorOf([&] { Backend().ChangeCounter(token, missing, Counter::Likes, 1); }), Kind::NotFound);
        EXPECT_EQ(ErrorOf([&] { Backend().ChangeCounter(token, missing, Counter::Dislikes, -1); }), Kind::NotFound);
    }
    // The level exists here, so the unknown token is the only reason to refuse.
    EXPECT_EQ(ErrorOf([&] { Backend().ChangeCounter(DeviceToken::Generate(), id, Counter::Likes, 1); }),
              Kind::Unauthorized);
    EXPECT_EQ(Everything().at(0).likes, -1);
}

TEST_P(BackendContract, ThirtyTwoPlayersLikingAtOnceAllCount) {
    const std::string id = Backend().PublishLevel(NewPlayer(), Draft("Loved"));
    std::vector<std::string> players;
    for (int i = 0; i < 32; ++i) {
        // Signed in before the threads start, so the counter change is the only thing that runs at
        // the same time.
        players.push_back(NewPlayer());
    }
    std::vector<std::thread> threads;
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    for (const std::string& player : players) {
        threads.emplace_back([&, player] {
            // An exception leaving a thread's function would end the whole process. It is caught
            // here, collected under the lock and reported after the threads are joined.
            try {
                Backend().ChangeCounter(player, id, Counter::Likes, +1);
            } catch (const std::exception& error) {
                std::lock_guard lock(failuresMutex);
                failures.emplace_back(error.what());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_THAT(failures, testing::IsEmpty());
    // A backend that reads the count and writes it back in separate steps could lose likes and end
    // below 32.
    EXPECT_EQ(Everything().at(0).likes, 32);
}

TEST_P(BackendContract, OnlyAnAdminDeletes) {
    // The configuration names admins by user id and not by token, so the id is kept as well.
    std::string adminId;
    const std::string admin = NewPlayer(&adminId);
    const std::string player = NewPlayer();
    const std::string id = Backend().PublishLevel(player, Draft("Doomed"));
    const std::string other = Backend().PublishLevel(player, Draft("Spared"));

    // A signed-in player without the right gets `Forbidden`, while a token that belongs to no user
    // gets `Unauthorized`.
    EXPECT_EQ(ErrorOf([&] { Backend().DeleteLevel(player, id); }), Kind::Forbidden) << "not even its author";
    EXPECT_EQ(ErrorOf([&] { Backend().DeleteLevel(admin, id); }), Kind::Forbidden) << "not an admin yet";
    EXPECT_EQ(ErrorOf([&] { Backend().DeleteLevel(DeviceToken::Generate(), id); }), Kind::Unauthorized);
    EXPECT_EQ(Everything().size(), 2u);

    // Admin rights come from the configuration, so a restart grants them to a user who already
    // exists. Both levels have to survive it for the checks below.
    _test->Restart({.remoteValues = {}, .admins = {adminId}});
    Backend().DeleteLevel(admin, id);
    EXPECT_EQ(Ids(Everything()), std::vector<std::string>{other});
    // The level must be gone from the name listing too, not only from the newest one.
    EXPECT_TRUE(AllPages(Backend(), {.listing = Listing::Name, .text = "Doomed"}, 10).empty());
    // Deleting twice is an error and not a silent success.
    EXPECT_EQ(ErrorOf([&] { Backend().DeleteLevel(admin, id); }), Kind::NotFound);
    EXPECT_EQ(ErrorOf([&] { Backend().ChangeCounter(player, id, Counter::Likes, 1); }), Kind::NotFound);
    EXPECT_EQ(ErrorOf([&] { Backend().DeleteLevel(player, other); }), Kind::Forbidden);
}

TEST_P(BackendContract, EachPlayerReachesOnlyTheirOwnCloud) {
    const std::string alice = NewPlayer();
    const std::string bob = NewPlayer();
    EXPECT_TRUE(Backend().ReadCloud(alice).empty());
    // Built with its length, 6, because the leading NUL would otherwise end the text at once.
    // Cloud values may hold any bytes, unlike keys, where a broken character is refused.
    const std::string binary("\0\x01\xff\"'\\", 6);
    Backend().WriteCloud(alice, {{"Money", "100"}, {"Hats", binary}}, false);
    Backend().WriteCloud(bob, {{"Money", "5"}}, false);
    EXPECT_EQ(Backend().ReadCloud(alice), (std::map<std::string, std::string>{{"Money", "100"}, {"Hats", binary}}));
    EXPECT_EQ(Backend().ReadCloud(bob), (std::map<std::string, std::string>{{"Money", "5"}}));

    // `onlyAbsent` leaves the held keys alone and adds the others; without it every value is replaced.
    Backend().WriteCloud(alice, {{"Money", "0"}, {"Levels", "7"}}, true);
    EXPECT_EQ(Backend().ReadCloud(alice),
              (std::map<std::string, std::string>{{"Money", "100"}, {"Hats", binary}, {"Levels", "7"}}));
    Backend().WriteCloud(alice, {{"Money", "250"}, {"Levels", ""}}, false);
    // "Hats" was not in the write and stays: a write merges into the cloud and does not replace
    // it. An empty value is stored as such and does not remove its key.
    EXPECT_EQ(Backend().ReadCloud(alice),
              (std::map<std::string, std::string>{{"Money", "250"}, {"Hats", binary}, {"Levels", ""}}));
    EXPECT_EQ(Backend().ReadCloud(bob), (std::map<std::string, std::string>{{"Money", "5"}}));

    // A value of exactly the largest size is accepted; one byte more is refused in the test of
    // malformed requests.
    const std::string big(Limits::kMaxCloudValue, 'b');
    Backend().WriteCloud(bob, {{"Big", big}}, false);
    EXPECT_EQ(Backend().ReadCloud(bob).at("Big"), big);
}

TEST_P(BackendContract, ACloudHoldsABoundedNumberOfKeys) {
    const std::string token = NewPlayer();
    std::map<std::string, std::string> full;
    for (size_t i = 0; i < Limits::kMaxCloudEntries; ++i) {
        // Padding to three digits fixes the name of the first key as "key000", which the writes
        // below rely on.
        full[fmt::format("key{:03}", i)] = "v";
    }
    Backend().WriteCloud(token, full, false);
    // The cloud is full, so "extra" would exceed the limit. "key000" is held already and would be
    // fine alone, yet it must keep its old value.
    EXPECT_EQ(ErrorOf([&] { Backend().WriteCloud(token, {{"key000", "w"}, {"extra", "x"}}, false); }),
              Kind::BadRequest);
    EXPECT_EQ(Backend().ReadCloud(token), full) << "nothing of a refused write is stored";
    // Replacing a held key adds none, so it works even in a full cloud.
    Backend().WriteCloud(token, {{"key000", "w"}}, false);
    EXPECT_EQ(Backend().ReadCloud(token).at("key000"), "w");
}

TEST_P(BackendContract, RemoteValuesComeFromTheConfigAndHealthAnswers) {
    EXPECT_TRUE(Backend().RemoteValues().empty());
    // Values pass through as plain strings; the quotes around the version are part of the value
    // and must come back too.
    const std::map<std::string, std::string> values = {{"level_load_price", "150"}, {"new_app_version", "\"1.4.0\""}};
    _test->Restart({.remoteValues = values, .admins = {}});
    EXPECT_EQ(Backend().RemoteValues(), values);
    EXPECT_NO_THROW(Backend().CheckHealth());
}

// GoogleTest builds the test names from this, so factory names have to be unique and made of
// letters, digits and underscores.
std::string FactoryName(const ::testing::TestParamInfo<BackendFactory>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendContract, ::testing::ValuesIn(AllBackendFactories()), FactoryName);
// `ListingContract` inherits the fixture but not the tests of `BackendContract`, so each suite
// needs its own instantiation to run.
INSTANTIATE_TEST_SUITE_P(Backends, ListingContract, ::testing::ValuesIn(AllBackendFactories()), FactoryName);

}  // namespace
}  // namespace online::test
