/*
 * Runs transactions on one SQLite connection and turns SQLite's result codes into `SqlError`. A
 * transaction takes the mutex, opens a session and hands it to the caller's work. Each query goes
 * through the session to the statement cache, binds its values, steps to the end and returns
 * copies of the rows. The connection and the cache have no lock of their own, so they rely on the
 * mutex being held for the whole transaction. A conflict travels as an exception up to the
 * transaction loop, which runs the work again from the start.
 */
#include "online/sqlite_database.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace online {
namespace {

/// SQLite's "busy" and "locked" mean that another connection holds the lock: the transaction may be run again.
bool IsConflict(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY. The constructor turns extended codes on, so comparing
    // without the mask would miss such cases.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The connection's message describes its latest failed call, so this must run before anything else
// is called on `db`.
[[noreturn]] void Fail(sqlite3* db, int code, std::string_view what) {
    throw SqlError(fmt::format("{}: {}", what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
                   IsConflict(code));
}

// `index` counts from 1, as SQLite numbers its parameters. SQLITE_TRANSIENT makes SQLite copy text
// and blobs, so `value` need not outlive the call.
void Bind(sqlite3* db, sqlite3_stmt* statement, int index, const SqlValue& value) {
    int code = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        code = sqlite3_bind_null(statement, index);
    } else if (const auto* number = std::get_if<int64_t>(&value)) {
        code = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        code = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        const auto& bytes = std::get<Bytes>(value);
        // A zero-length blob still binds as a blob, never as null.
        static const uint8_t kEmpty = 0;
        // An empty vector may give a null data pointer, which SQLite would bind as NULL; hence the
        // stand-by address with length 0.
        code = sqlite3_bind_blob64(statement, index, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(),
                                   SQLITE_TRANSIENT);
    }
    if (code != SQLITE_OK) {
        Fail(db, code, "cannot bind a parameter");
    }
}

SqlValue Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT:
            // A fraction is cut towards zero: 2.7 comes back as 2.
            return static_cast<int64_t>(sqlite3_column_double(statement, index));
        case SQLITE_TEXT: {
            // The text is asked for before its length, because fetching it may convert the value
            // to UTF-8 and change the byte count. The explicit length keeps embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, index)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement, index));
            return Bytes(data, data + sqlite3_column_bytes(statement, index));
        }
        default:
            return nullptr;
    }
}

}  // namespace

// Lives for one attempt of a transaction and is used only while `Transact` holds the mutex.
class SqliteDatabase::Session final : public ISqlSession {
public:
    explicit Session(SqliteDatabase& database) : _database(database) {}

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& parameters) override {
        sqlite3* db = _database._db;
        sqlite3_stmt* statement = _database.Prepare(sql);
        // Hands the statement back to the cache ready for use on every way out, exceptions
        // included. SQLite refuses to bind to a statement that has been stepped and not reset.
        struct Reset {
            sqlite3_stmt* statement;
            ~Reset() {
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
            }
        } reset{statement};
        // SQLite reads an unbound parameter as NULL without complaint, so a wrong count is caught
        // before anything runs.
        if (static_cast<int>(parameters.size()) != sqlite3_bind_parameter_count(statement)) {
            throw SqlError(fmt::format("the statement takes {} parameters, given {}",
                                       sqlite3_bind_parameter_count(statement), parameters.size()));
        }
        for (size_t i = 0; i < parameters.size(); ++i) {
            Bind(db, statement, static_cast<int>(i) + 1, parameters[i]);
        }
        std::vector<SqlRow> rows;
        const int columns = sqlite3_column_count(statement);
        for (;;) {
            const int code = sqlite3_step(statement);
            if (code == SQLITE_DONE) {
                break;
            }
            if (code != SQLITE_ROW) {
                Fail(db, code, "statement failed");
            }
            SqlRow& row = rows.emplace_back();
            row.reserve(static_cast<size_t>(columns));
            for (int column = 0; column < columns; ++column) {
                row.push_back(Column(statement, column));
            }
        }
        // SQLite counts the rows of the latest INSERT, UPDATE or DELETE, and a SELECT leaves that
        // number as it was. Read it straight after the writing query.
        _changed = sqlite3_changes64(db);
        return rows;
    }

    [[nodiscard]] int64_t ChangedRows() const override { return _changed; }

private:
    SqliteDatabase& _database;
    int64_t _changed = 0;
};

SqliteDatabase::SqliteDatabase(const std::string& path) {
    // NOMUTEX switches off SQLite's own locking of the connection, which makes `_mutex` the only
    // thing keeping two threads apart.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle, which must be closed. The message belongs
        // to that handle, so it is copied first.
        const std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        sqlite3_close_v2(_db);
        _db = nullptr;
        throw SqlError(fmt::format("cannot open the database {}: {}", path, message));
    }
    try {
        sqlite3_busy_timeout(_db, kBusyTimeoutMs);
        sqlite3_extended_result_codes(_db, 1);
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = FULL");
        // SQLite keeps this setting per connection, not in the file, so it has to be set at each
        // open.
        Execute("PRAGMA foreign_keys = ON");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        sqlite3_close_v2(_db);
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    // Statements go first: `sqlite3_close_v2` keeps a connection alive while any of its statements
    // is unfinalized.
    for (auto& [sql, statement] : _statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(_db);
}

void SqliteDatabase::Execute(const char* sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(_db, sql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        throw SqlError(fmt::format("{}: {}", sql, message), IsConflict(code));
    }
}

// The cache is keyed by the exact SQL text and owns the statements, so callers must not finalize
// them. A returned pointer is good only until a later call empties the cache.
sqlite3_stmt* SqliteDatabase::Prepare(std::string_view sql) {
    if (auto found = _statements.find(sql); found != _statements.end()) {
        return found->second;
    }
    if (_statements.size() >= kMaxStatements) {
        // Listings with a window vary their text with the window; none of these is running here.
        for (auto& [text, statement] : _statements) {
            sqlite3_finalize(statement);
        }
        _statements.clear();
    }
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &statement, nullptr);
    if (code != SQLITE_OK) {
        Fail(_db, code, fmt::format("cannot prepare \"{}\"", sql));
    }
    _statements.emplace(std::string(sql), statement);
    return statement;
}

// `work` may run up to three times, so its effects outside the database must bear repeating. It
// must not call `Transact` on the same object, since the mutex is not recursive.
void SqliteDatabase::Transact(const std::function<void(ISqlSession&)>& work) {
    std::lock_guard lock(_mutex);
    for (int attempt = 1;; ++attempt) {
        try {
            // IMMEDIATE takes the write lock at once, so a transaction that reads and then writes never finds
            // its snapshot outdated by another process; the busy timeout waits for that process instead.
            Session session(*this);
            session.Query("BEGIN IMMEDIATE", {});
            try {
                work(session);
                session.Query("COMMIT", {});
            } catch (...) {
                // SQLite rolls some failures back by itself; autocommit is then on again and there
                // is nothing left to undo. The result of ROLLBACK is ignored so that the first
                // error is the one reported.
                if (sqlite3_get_autocommit(_db) == 0) {
                    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
                }
                throw;
            }
            return;
        } catch (const SqlError& error) {
            if (!error.IsConflict() || attempt == kAttempts) {
                throw;
            }
        }
        // The waits are 10 ms and then 20 ms; a third conflict is thrown to the caller. The mutex
        // stays held meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
    }
}

}  // namespace online
