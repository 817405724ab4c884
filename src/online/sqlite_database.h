#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "online/sql_database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace online {

/// `ISqlDatabase` over one SQLite file. The file runs in write-ahead-log mode with full synchronisation, so a
/// committed transaction survives the process being killed. One connection serves every thread in turn, behind a
/// mutex; SQLite writes one transaction at a time anyway, and its prepared statements are kept for reuse.
/// Another process on the same file is waited for up to the busy timeout.
class SqliteDatabase final : public ISqlDatabase {
public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Transact(const std::function<void(ISqlSession&)>& work) override;
    [[nodiscard]] SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

private:
    class Session;

    static constexpr int kBusyTimeoutMs = 5000;
    static constexpr int kAttempts = 3;
    static constexpr size_t kMaxStatements = 256;

    void Execute(const char* sql);
    sqlite3_stmt* Prepare(std::string_view sql);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
};

}  // namespace online
