#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "online/backend.h"

/// A small common face of the two SQL databases the store runs on. Statements are written once, with `?` for
/// each parameter; the PostgreSQL driver numbers them. Values always travel as parameters, never inside the text.
namespace online {

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string, Bytes>;
using SqlRow = std::vector<SqlValue>;

/// A failed statement. `Conflict` marks a transaction that lost a race and may simply be run again.
class SqlError : public std::runtime_error {
public:
    SqlError(const std::string& message, bool conflict = false) : std::runtime_error(message), _conflict(conflict) {}
    [[nodiscard]] bool IsConflict() const { return _conflict; }

private:
    bool _conflict;
};

enum class SqlDialect { Sqlite, Postgres };

/// One connection inside one transaction.
class ISqlSession {
public:
    virtual ~ISqlSession() = default;
    /// Runs one statement and yields its rows (none for a statement that returns none).
    virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& parameters = {}) = 0;
    /// The number of rows the last statement changed.
    [[nodiscard]] virtual int64_t ChangedRows() const = 0;
};

class ISqlDatabase {
public:
    virtual ~ISqlDatabase() = default;
    /// Runs `work` in one transaction on a connection of its own, committed when `work` returns and rolled back
    /// when it throws. A transaction that lost a race is run again, a few times, before its `SqlError` escapes.
    /// Safe to call from several threads at once.
    virtual void Transact(const std::function<void(ISqlSession&)>& work) = 0;
    [[nodiscard]] virtual SqlDialect Dialect() const = 0;
};

/// Opens `location`: a `postgresql://` URL, or else the path of a SQLite file, made when missing.
std::unique_ptr<ISqlDatabase> OpenSqlDatabase(const std::string& location);

}  // namespace online
