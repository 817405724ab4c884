/*
 * Answers `IBackend` calls from maps and a list in memory. Each override takes the mutex, then
 * runs `Check()` so that `failWith` can stop it before any data changes. `SignIn` ties a device
 * token to a user id, and the other calls that take a token look it up and throw `Unauthorized`
 * when it is unknown. The public fields are not locked for outside access, so tests should touch
 * them only while no call is running.
 */
#pragma once

#include <mutex>
#include <optional>

#include "online/backend.h"

namespace online::test {

/// A small in-memory backend for the HTTP tests: it keeps what it is sent, checks only the sign-in, and can be
/// told to fail every call with one error. The real rules are the store's, held by the contract suite.
class FakeBackend final : public IBackend {
public:
    // Stays in force until the test clears it, since `Check()` throws a copy.
    std::optional<BackendError> failWith;
    // Raised only when a call succeeds. `SignIn` is not counted, although it may add a user.
    int writes = 0;  // calls that would have changed something

    std::string SignIn(const std::string& deviceToken) override {
        std::lock_guard lock(_mutex);
        Check();
        if (deviceToken.size() != 64) {
            throw BackendError(BackendError::Kind::BadRequest, "malformed device token");
        }
        // `emplace` keeps an existing entry, so signing in again returns the first id: tokens A,
        // B, A give u-1, u-2, u-1.
        return _users.emplace(deviceToken, "u-" + std::to_string(_users.size() + 1)).first->second;
    }
    std::string PublishLevel(const std::string& deviceToken, const LevelDraft& draft) override {
        std::lock_guard lock(_mutex);
        Check();
        // The first level gets id L1 and time 1000, the next L2 and 1001. `User` throws before
        // anything is stored.
        LevelRecord level{.id = "L" + std::to_string(_levels.size() + 1),
                          .author = User(deviceToken),
                          .name = draft.name,
                          .data = draft.data,
                          .image = draft.image,
                          .uploadTime = 1000 + static_cast<int64_t>(_levels.size())};
        ++writes;
        _levels.push_back(level);
        return level.id;
    }
    void DeleteLevel(const std::string& deviceToken, const std::string& levelId) override {
        std::lock_guard lock(_mutex);
        Check();
        // Called only for its sign-in check. The author is not compared, and an unknown level id
        // is no error and still counts as a write.
        User(deviceToken);
        std::erase_if(_levels, [&](const LevelRecord& level) { return level.id == levelId; });
        ++writes;
    }
    void ChangeCounter(const std::string& deviceToken, const std::string& levelId, Counter counter,
                       int delta) override {
        std::lock_guard lock(_mutex);
        Check();
        User(deviceToken);
        // Tested before the level is looked up, so a delta of 2 on an unknown level gives
        // `BadRequest`, not `NotFound`.
        if (delta != 1 && delta != -1) {
            throw BackendError(BackendError::Kind::BadRequest, "a counter moves by 1 or -1");
        }
        for (LevelRecord& level : _levels) {
            if (level.id == levelId) {
                // A counter other than `Likes` leaves the level as it was but still counts as a
                // write.
                level.likes += counter == Counter::Likes ? delta : 0;
                ++writes;
                return;
            }
        }
        throw BackendError(BackendError::Kind::NotFound, "no level " + levelId);
    }
    std::vector<LevelRecord> ListLevels(const ListQuery& query) override {
        std::lock_guard lock(_mutex);
        Check();
        lastQuery = query;
        // The query is recorded but not applied: L1, L2, L3 come back in full as L3, L2, L1.
        return {_levels.rbegin(), _levels.rend()};
    }
    std::map<std::string, std::string> ReadCloud(const std::string& deviceToken) override {
        std::lock_guard lock(_mutex);
        Check();
        // A user without entries gets an empty map, which `operator[]` creates on the way.
        return _cloud[User(deviceToken)];
    }
    void WriteCloud(const std::string& deviceToken, const std::map<std::string, std::string>& entries,
                    bool onlyAbsent) override {
        std::lock_guard lock(_mutex);
        Check();
        auto& cloud = _cloud[User(deviceToken)];
        for (const auto& [key, value] : entries) {
            // With {a:1} stored and {a:2, b:3} sent, `onlyAbsent` gives {a:1, b:3}; without it the
            // result is {a:2, b:3}.
            if (!onlyAbsent || !cloud.contains(key)) {
                cloud[key] = value;
            }
        }
        ++writes;
    }
    std::map<std::string, std::string> RemoteValues() override {
        std::lock_guard lock(_mutex);
        Check();
        // The version's quotes are part of the value, while the price is bare digits.
        return {{"level_load_price", "150"}, {"new_app_version", "\"1.4.0\""}};
    }
    void CheckHealth() override {
        std::lock_guard lock(_mutex);
        Check();
    }

    std::optional<ListQuery> lastQuery;

private:
    void Check() const {
        if (failWith) {
            throw *failWith;
        }
    }
    // Expects the caller to hold `_mutex`, which is not recursive and must not be locked here
    // again.
    std::string User(const std::string& deviceToken) const {
        auto it = _users.find(deviceToken);
        if (it == _users.end()) {
            throw BackendError(BackendError::Kind::Unauthorized, "not signed in");
        }
        return it->second;
    }

    std::mutex _mutex;
    std::map<std::string, std::string> _users;
    std::vector<LevelRecord> _levels;
    // Keyed by user id, then by entry key.
    std::map<std::string, std::map<std::string, std::string>> _cloud;
};

}  // namespace online::test
