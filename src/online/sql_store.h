#pragma once

#include <memory>
#include <optional>
#include <string>

#include "online/backend.h"
#include "online/sql_database.h"
#include "online/store_config.h"

namespace online {

/// The backend over a SQL database, SQLite or PostgreSQL: the store inside the game and the store behind
/// `lunavessa-server`. It keeps nothing between calls but the database, so several stores may share one
/// PostgreSQL database. The schema is made, or brought up to date, when the store is made; a database that
/// cannot be used, or that a later version of the store has written, throws `SqlError` then.
class SqlStore final : public IBackend {
public:
    SqlStore(std::unique_ptr<ISqlDatabase> database, StoreConfig config);

    std::string SignIn(const std::string& deviceToken) override;
    std::string PublishLevel(const std::string& deviceToken, const LevelDraft& draft) override;
    void DeleteLevel(const std::string& deviceToken, const std::string& levelId) override;
    void ChangeCounter(const std::string& deviceToken, const std::string& levelId, Counter counter, int delta) override;
    std::vector<LevelRecord> ListLevels(const ListQuery& query) override;
    std::map<std::string, std::string> ReadCloud(const std::string& deviceToken) override;
    void WriteCloud(const std::string& deviceToken, const std::map<std::string, std::string>& entries,
                    bool onlyAbsent) override;
    std::map<std::string, std::string> RemoteValues() override;
    void CheckHealth() override;

    /// Adds levels as they stand, ids, likes and upload times included, in one transaction: how benchmarks and
    /// tests fill a store with a collection of a given shape.
    void ImportLevels(const std::vector<LevelRecord>& levels);

private:
    void MakeSchema();
    /// Runs `work` in one transaction; a database failure becomes `BackendError(Internal)`.
    void Run(const std::function<void(ISqlSession&)>& work);
    /// The user id that the token signed in as; `Unauthorized` for a malformed or unknown token.
    std::string UserOf(ISqlSession& session, const std::string& deviceToken) const;
    [[nodiscard]] int64_t Now(ISqlSession& session) const;

    std::vector<LevelRecord> ListSimple(ISqlSession& session, const ListQuery& query) const;
    std::vector<LevelRecord> ListPopularWindow(ISqlSession& session, const ListQuery& query) const;
    std::vector<LevelRecord> FetchById(ISqlSession& session, const std::vector<std::string>& ids) const;

    std::unique_ptr<ISqlDatabase> _database;
    StoreConfig _config;
};

}  // namespace online
