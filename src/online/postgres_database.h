#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "online/sql_database.h"

namespace online {

/// `ISqlDatabase` over a PostgreSQL server, given by a `postgresql://` URL. A small pool of connections serves
/// the threads; each keeps its prepared statements. Statements are written with `?` and numbered for the server
/// here. A transaction that fails for a serialisation conflict or a deadlock is reported as a conflict, and run
/// again by `Transact`. Connecting, statements and locks each have a time limit.
class PostgresDatabase final : public ISqlDatabase {
public:
    explicit PostgresDatabase(std::string url, size_t poolSize = 8);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    void Transact(const std::function<void(ISqlSession&)>& work) override;
    [[nodiscard]] SqlDialect Dialect() const override { return SqlDialect::Postgres; }

    /// `sql` with each `?` outside quotes and comments replaced by `$1`, `$2`, ... in order.
    static std::string NumberParameters(std::string_view sql);

private:
    class Connection;
    class Session;

    static constexpr int kAttempts = 8;

    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);

    std::string _url;
    size_t _poolSize;
    std::mutex _mutex;
    std::condition_variable _released;
    std::vector<std::unique_ptr<Connection>> _idle;
    size_t _open = 0;
};

}  // namespace online
