/*
 * Stands in for the online side with two layers that work on the test's thread. `MemoryBackend`
 * keeps users, levels and clouds in public containers that a test can fill or inspect directly.
 * `FakeOnlineBackend` queues each request, and `Flush` runs it against the backend with a fixed
 * token and passes its result or exception to the awaiting task. Calls that go through `User` need
 * a token that was signed in before, otherwise they fail as unauthorized.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/online/online_backend.h"
#include "online/backend.h"

namespace lv::test {

/// A backend in memory, after the contract of `online::IBackend`: users by token, levels with their listings
/// and cursors, cloud entries per user. `offline` makes every call fail as unreachable.
class MemoryBackend final : public online::IBackend {
public:
    bool offline = false;
    int64_t clock = 1'000'000;                 // microseconds; every publication moves it on by one second
    std::map<std::string, std::string> users;  // token -> user id
    std::vector<online::LevelRecord> levels;   // in publication order
    std::map<std::string, int64_t> dislikes;
    std::map<std::string, std::map<std::string, std::string>> clouds;  // user id -> entries
    std::vector<online::ListQuery> queries;                            // every listing asked for

    std::string SignIn(const std::string& token) override {
        Reach();
        // The id is computed before the insertion, so the first user is `user-1`. A token seen
        // before keeps its entry, and the new id is discarded.
        auto [found, added] = users.try_emplace(token, "user-" + std::to_string(users.size() + 1));
        return found->second;
    }
    std::string PublishLevel(const std::string& token, const online::LevelDraft& draft) override {
        auto author = User(token);
        // Moving the clock first gives each published level a later upload time than the one
        // before, so the time-based orders are predictable.
        clock += 1'000'000;
        levels.push_back({.id = "level-" + std::to_string(levels.size() + 1),
                          .author = author,
                          .name = draft.name,
                          .data = draft.data,
                          .image = draft.image,
                          .likes = 0,
                          .uploadTime = clock});
        return levels.back().id;
    }
    void DeleteLevel(const std::string& token, const std::string& levelId) override {
        // Called only for its checks: an unreachable backend or an unknown token throws before
        // anything is erased.
        User(token);
        if (std::erase_if(levels, [&](const online::LevelRecord& level) { return level.id == levelId; }) == 0) {
            throw online::BackendError(online::BackendError::Kind::NotFound, "No level " + levelId);
        }
    }
    void ChangeCounter(const std::string& token, const std::string& levelId, online::Counter counter,
                       int delta) override {
        User(token);
        // Looked up for dislikes as well, so an unknown level throws instead of gaining an entry
        // in `dislikes`.
        auto& level = Find(levelId);
        if (counter == online::Counter::Likes) {
            level.likes += delta;
        } else {
            dislikes[levelId] += delta;
        }
    }
    std::vector<online::LevelRecord> ListLevels(const online::ListQuery& query) override {
        Reach();
        // Recorded after `Reach`, so a listing refused while offline does not appear here.
        queries.push_back(query);
        std::vector<online::LevelRecord> listed;
        for (const auto& level : levels) {
            // A `since` of 0 sets no time bound. The author listing starts at the given text and
            // runs on through later authors, while the name listing takes exact matches only.
            bool in = query.listing == online::Listing::Popular  ? (query.since == 0 || level.uploadTime >= query.since)
                      : query.listing == online::Listing::Author ? level.author >= query.text
                      : query.listing == online::Listing::Name   ? level.name == query.text
                                                                 : true;
            // The comparison is strict, so the level the cursor was made from is not repeated on
            // the next page.
            if (in && (!query.after || Key(query.listing, *query.after) < Key(query.listing, level))) {
                listed.push_back(level);
            }
        }
        std::sort(listed.begin(), listed.end(),
                  [&](const auto& a, const auto& b) { return Key(query.listing, a) < Key(query.listing, b); });
        // Cut only after sorting, so the page holds the first levels of the listing's order and
        // not the first published.
        if (listed.size() > static_cast<size_t>(query.limit)) {
            listed.resize(query.limit);
        }
        return listed;
    }
    std::map<std::string, std::string> ReadCloud(const std::string& token) override { return clouds[User(token)]; }
    void WriteCloud(const std::string& token, const std::map<std::string, std::string>& entries,
                    bool onlyAbsent) override {
        auto& cloud = clouds[User(token)];
        for (const auto& [key, value] : entries) {
            // With `onlyAbsent`, writing {a: 2, b: 3} over {a: 1} leaves {a: 1, b: 3}; without it,
            // a becomes 2. Keys that are not in `entries` stay in both cases.
            if (!onlyAbsent || !cloud.contains(key)) {
                cloud[key] = value;
            }
        }
    }
    std::map<std::string, std::string> RemoteValues() override { return {}; }
    void CheckHealth() override { Reach(); }

    // The reference points into `levels`, so publishing or deleting a level can invalidate it.
    online::LevelRecord& Find(const std::string& id) {
        for (auto& level : levels) {
            if (level.id == id) {
                return level;
            }
        }
        throw online::BackendError(online::BackendError::Kind::NotFound, "No level " + id);
    }

private:
    void Reach() const {
        if (offline) {
            throw online::BackendError(online::BackendError::Kind::Unavailable, "The backend is unreachable");
        }
    }
    std::string User(const std::string& token) {
        // Checked before the token, so an offline backend reports Unavailable even for an unknown
        // user.
        Reach();
        auto found = users.find(token);
        if (found == users.end()) {
            throw online::BackendError(online::BackendError::Kind::Unauthorized, "Not signed in");
        }
        return found->second;
    }
    /// The listing's order as one ascending key: the sort keys, then the id.
    template <class Level>
    static std::tuple<int64_t, int64_t, std::string, std::string> Key(online::Listing listing, const Level& level) {
        std::string text;
        // A stored level and a cursor keep the author text in different fields. Reading it here
        // gives both the same key type, so they can be compared directly.
        if constexpr (std::is_same_v<Level, online::LevelRecord>) {
            text = level.author;
        } else {
            text = level.text;
        }
        switch (listing) {
            case online::Listing::Newest:
                return {-level.uploadTime, 0, "", level.id};
            case online::Listing::Popular:
                // Negated values make an ascending sort put the largest first: likes of 5, 9 and 5
                // become -5, -9 and -5, so 9 leads and the newer of the two fives follows.
                return {-level.likes, -level.uploadTime, "", level.id};
            case online::Listing::Author:
                return {0, 0, text, level.id};
            case online::Listing::Name:
                // The filter has already limited the listing to one name, so the id alone decides.
                // Ids compare as text, which puts `level-10` before `level-2`.
                return {0, 0, "", level.id};
        }
        return {};
    }
};

/// The game's bridge to a backend, for tests: a request runs when the test says so (`Flush`), or at once with
/// `immediate`, on the test's thread, and the awaiting task then resumes.
class FakeOnlineBackend final : public IOnlineBackend {
public:
    FakeOnlineBackend(std::shared_ptr<online::IBackend> backend, std::string token)
        : _backend(std::move(backend)), _token(std::move(token)) {}

    bool immediate = true;

    eng::Task<> RunAsync(Request request) override {
        eng::TaskCompletionSource<> done;
        // The queue gets its own copy of `done`, which `Flush` completes, while the caller's task
        // comes from the local one. With `immediate`, the task is already finished when it is
        // returned.
        _waiting.push_back({std::move(request), done});
        if (immediate) {
            Flush();
        }
        return done.GetTask();
    }
    [[nodiscard]] bool IsBuiltIn() const override { return true; }

    /// Runs the requests asked for so far, in order, but none that they lead to; returns how many ran.
    int Flush() {
        int ran = 0;
        // The count is taken once, so with `immediate` off, requests added by resumed code wait
        // for the next `Flush`.
        for (size_t count = _waiting.size(); count > 0; --count) {
            // Moved out and removed before it runs, because the request or the code it resumes may
            // add to the queue.
            auto [request, done] = std::move(_waiting.front());
            _waiting.pop_front();
            try {
                request(*_backend, _token);
                done.TrySetResult();
            } catch (...) {
                // A failure reaches the code awaiting this request and not the caller of `Flush`,
                // so the remaining requests still run, and the failed one is counted too.
                done.TrySetException(std::current_exception());
            }
            ++ran;
        }
        return ran;
    }
    [[nodiscard]] size_t Waiting() const { return _waiting.size(); }

private:
    std::shared_ptr<online::IBackend> _backend;
    std::string _token;
    std::deque<std::pair<Request, eng::TaskCompletionSource<>>> _waiting;
};

}  // namespace lv::test
