/*
 * Runs transactions on PostgreSQL over a bounded pool of libpq connections. `Transact` borrows a
 * connection, begins a transaction, hands the caller's work a `Session`, then commits or rolls
 * back and returns the connection; an attempt that lost to a concurrent one is run again from the
 * start. Queries go through `Connection::Run`, which encodes the parameters, reuses prepared
 * statements and asks for binary results that `Column` decodes. `_mutex` guards `_idle` and
 * `_open`, the latter counting idle, borrowed and still connecting ones together.
 */
#include "online/postgres_database.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <thread>

namespace online {
namespace {

// Type ids of the server's built-in types that the store reads and sends.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kVoid = 2278;

// How long `Acquire` waits for a connection or a free place in the pool before it throws.
constexpr auto kPoolWait = std::chrono::seconds(10);

/// Serialisation failures and deadlocks: the transaction lost a race and may be run again.
bool IsConflictState(const char* state) {
    // A failure without a state code, as when the connection is lost, is no conflict and so is not
    // run again on that account.
    return state != nullptr && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

// Bytes 01 02 give (1 << 8) | 2 = 258. Without the cast to unsigned, a byte such as 0xFF could be
// negative and set all the higher bits.
uint64_t ReadBigEndian(const char* data, int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = (value << 8) | static_cast<unsigned char>(data[i]);
    }
    return value;
}

SqlValue Column(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column) != 0) {
        return nullptr;
    }
    const char* data = PQgetvalue(result, row, column);
    const int size = PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
        case kInt8:
            return static_cast<int64_t>(ReadBigEndian(data, 8));
        case kInt4:
            // The cast to the signed type of the same width comes before the widening, so FF FF FF
            // FF becomes -1 and not 4294967295.
            return static_cast<int64_t>(static_cast<int32_t>(ReadBigEndian(data, 4)));
        case kInt2:
            return static_cast<int64_t>(static_cast<int16_t>(ReadBigEndian(data, 2)));
        case kBool:
            return static_cast<int64_t>(data[0] != 0);
        case kBytea:
            return Bytes(data, data + size);
        case kVoid:
            return nullptr;
        // Any type without a case above lands here with its binary form, so a statement that
        // returns, say, a timestamp needs a case of its own or a cast to text in its SQL.
        default:
            return std::string(data, static_cast<size_t>(size));  // text and its kin arrive as their bytes
    }
}

}  // namespace

// One server connection with its session settings and the statements prepared on it. It has no
// lock: the pool lends it to one `Transact` attempt at a time.
class PostgresDatabase::Connection {
public:
    explicit Connection(const std::string& url) {
        // The URL's own settings come last and win.
        const char* keywords[] = {"connect_timeout", "client_encoding", "dbname", nullptr};
        const char* values[] = {"5", "UTF8", url.c_str(), nullptr};
        // The final 1 makes libpq read `dbname` as a whole connection string instead of a plain
        // database name.
        _connection = PQconnectdbParams(keywords, values, 1);
        if (PQstatus(_connection) != CONNECTION_OK) {
            // The text belongs to the connection, so it is copied before `PQfinish`. The
            // destructor does not run for an object whose constructor throws, hence the closing by
            // hand here and in the handler below.
            std::string message = PQerrorMessage(_connection);
            PQfinish(_connection);
            while (!message.empty() && message.back() == '\n') {
                message.pop_back();
            }
            throw SqlError(fmt::format("cannot connect to PostgreSQL: {}", message));
        }
        // The server's notices ("already exists, skipping") are no concern of the store's callers.
        PQsetNoticeProcessor(_connection, [](void*, const char*) {}, nullptr);
        try {
            // No statement, and no wait for a lock, outlasts the time limit of a request.
            Execute("SET statement_timeout = 10000");
            Execute("SET lock_timeout = 10000");
            // Every statement of the store is a keyset seek on an index whatever its values, so one plan per
            // prepared statement serves; planning afresh at each run would cost more than the run itself.
            Execute("SET plan_cache_mode = force_generic_plan");
            Execute("SET enable_seqscan = off");
        } catch (...) {
            PQfinish(_connection);
            throw;
        }
    }
    ~Connection() { PQfinish(_connection); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Tells what libpq last learned, without asking the server: a dropped connection still counts
    // as connected until a command on it fails.
    [[nodiscard]] bool IsConnected() const { return PQstatus(_connection) == CONNECTION_OK; }
    /// Connected, and outside any transaction: fit to serve the next one.
    [[nodiscard]] bool IsHealthy() const {
        return PQstatus(_connection) == CONNECTION_OK && PQtransactionStatus(_connection) == PQTRANS_IDLE;
    }

    /// Runs one statement; the result is owned by the caller.
    std::unique_ptr<PGresult, void (*)(PGresult*)> Run(std::string_view sql, const std::vector<SqlValue>& parameters,
                                                       int64_t& changed) {
        std::vector<Oid> types;
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        std::vector<std::string> held;  // keeps the encoded integers alive until the call
        // Reserved in full because growth would move the strings. Eight characters may be stored
        // inside the string object itself, and the pointers already in `values` would then dangle.
        held.reserve(parameters.size());
        std::string signature;
        for (const SqlValue& parameter : parameters) {
            if (std::holds_alternative<std::nullptr_t>(parameter)) {
                types.push_back(0);
                values.push_back(nullptr);
                lengths.push_back(0);
                formats.push_back(0);
                signature += 'n';
            } else if (const auto* number = std::get_if<int64_t>(&parameter)) {
                std::string& encoded = held.emplace_back(8, '\0');
                const auto bits = static_cast<uint64_t>(*number);
                // Most significant byte first, as the binary format wants: 258 is sent as six zero
                // bytes, then 01 02.
                for (int i = 0; i < 8; ++i) {
                    encoded[static_cast<size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
                }
                types.push_back(kInt8);
                values.push_back(encoded.data());
                lengths.push_back(8);
                formats.push_back(1);
                signature += 'i';
            } else if (const auto* text = std::get_if<std::string>(&parameter)) {
                types.push_back(0);  // the server infers the type from the statement
                values.push_back(text->c_str());
                lengths.push_back(static_cast<int>(text->size()));
                formats.push_back(0);
                signature += 't';
            } else {
                const auto& bytes = std::get<Bytes>(parameter);
                types.push_back(kBytea);
                // libpq takes a null pointer for SQL NULL, and an empty vector may have null data;
                // the literal keeps an empty value apart from NULL.
                values.push_back(bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data()));
                lengths.push_back(static_cast<int>(bytes.size()));
                formats.push_back(1);
                signature += 'b';
            }
        }
        const std::string& name = Prepared(sql, signature, types);
        // The last argument asks for every column in binary form, which `Column` depends on.
        std::unique_ptr<PGresult, void (*)(PGresult*)> result(
            PQexecPrepared(_connection, name.c_str(), static_cast<int>(parameters.size()), values.data(),
                           lengths.data(), formats.data(), 1),
            PQclear);
        Check(result.get(), sql);
        const char* tuples = PQcmdTuples(result.get());
        // The count arrives as text and is empty for commands that have none, which gives 0. For a
        // SELECT it is the number of rows returned.
        changed = (tuples != nullptr && tuples[0] != '\0') ? std::strtoll(tuples, nullptr, 10) : 0;
        return result;
    }

    // Runs fixed text without parameters or preparation, for settings and transaction control. A
    // failure throws just as in `Run`.
    void Execute(const char* sql) {
        std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(_connection, sql), PQclear);
        Check(result.get(), sql);
    }

private:
    const std::string& Prepared(std::string_view sql, const std::string& signature, const std::vector<Oid>& types) {
        // Parameter types are fixed when a statement is prepared, so the same text run once with a
        // number and once with null needs two entries, their keys ending in `i` and `n`. The zero
        // byte separates text from signature.
        std::string key = std::string(sql) + '\0' + signature;
        if (auto found = _prepared.find(key); found != _prepared.end()) {
            return found->second;
        }
        if (_prepared.size() >= kMaxPrepared) {
            // Listings with a window vary their text with the window; start the set afresh.
            Execute("DEALLOCATE ALL");
            // Must go together with the server's set, or a later lookup would return the name of a
            // statement that is gone. `_nextName` counts on, so names are not reused.
            _prepared.clear();
        }
        std::string name = fmt::format("s{}", _nextName++);
        std::unique_ptr<PGresult, void (*)(PGresult*)> result(
            PQprepare(_connection, name.c_str(), NumberParameters(sql).c_str(), static_cast<int>(types.size()),
                      types.data()),
            PQclear);
        Check(result.get(), sql);
        // Entered once the server has accepted the statement, so a failed one is prepared anew
        // next time. A rollback does not undo a prepared statement, so the entry stays good after
        // one.
        return _prepared.emplace(std::move(key), std::move(name)).first->second;
    }

    void Check(const PGresult* result, std::string_view sql) const {
        // A null result means that libpq could not produce one; the message then comes from the
        // connection, and there is no state code.
        const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            return;
        }
        std::string message = result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(_connection);
        while (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        throw SqlError(fmt::format("\"{}\": {}", sql, message), IsConflictState(state));
    }

    static constexpr size_t kMaxPrepared = 256;

    PGconn* _connection = nullptr;
    std::map<std::string, std::string> _prepared;
    int64_t _nextName = 0;
};

// The view of an open transaction that `work` receives. It borrows the connection and ends with
// the attempt, so `work` must not keep a reference to it. `_changed` is overwritten by each
// successful `Query`.
class PostgresDatabase::Session final : public ISqlSession {
public:
    explicit Session(Connection& connection) : _connection(connection) {}

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& parameters) override {
        auto result = _connection.Run(sql, parameters, _changed);
        const int rowCount = PQntuples(result.get());
        const int columnCount = PQnfields(result.get());
        std::vector<SqlRow> rows(static_cast<size_t>(rowCount));
        for (int row = 0; row < rowCount; ++row) {
            rows[static_cast<size_t>(row)].reserve(static_cast<size_t>(columnCount));
            for (int column = 0; column < columnCount; ++column) {
                rows[static_cast<size_t>(row)].push_back(Column(result.get(), row, column));
            }
        }
        return rows;
    }

    [[nodiscard]] int64_t ChangedRows() const override { return _changed; }

private:
    Connection& _connection;
    int64_t _changed = 0;
};

// A pool size of 0 is raised to 1; otherwise a dropped connection could not be replaced, since
// `Acquire` opens one only while `_open` is below the size.
PostgresDatabase::PostgresDatabase(std::string url, size_t poolSize)
    : _url(std::move(url)), _poolSize(std::max<size_t>(1, poolSize)) {
    // One connection at once, so that a wrong URL or a server that is down shows when the store opens.
    _idle.push_back(std::make_unique<Connection>(_url));
    _open = 1;
}

// Defined here, where `Connection` is complete, as destroying the pointers in `_idle` requires.
PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<PostgresDatabase::Connection> PostgresDatabase::Acquire() {
    std::unique_lock lock(_mutex);
    if (!_released.wait_for(lock, kPoolWait, [&] { return !_idle.empty() || _open < _poolSize; })) {
        throw SqlError("every PostgreSQL connection stayed busy");
    }
    if (!_idle.empty()) {
        auto connection = std::move(_idle.back());
        _idle.pop_back();
        return connection;
    }
    // The place is taken before the lock is let go, so threads that connect at once cannot exceed
    // the pool size, while the slow connecting holds nobody else up.
    ++_open;
    lock.unlock();
    try {
        return std::make_unique<Connection>(_url);
    } catch (...) {
        // Gives the place back and wakes one waiter, which may then try to connect itself.
        lock.lock();
        --_open;
        _released.notify_one();
        throw;
    }
}

// Takes a connection that must not be null. One that is broken or still inside a transaction is
// closed and its place freed; either way one waiter can go on, so the notice is sent in both
// cases.
void PostgresDatabase::Release(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(_mutex);
    if (connection->IsHealthy()) {
        _idle.push_back(std::move(connection));
    } else {
        connection.reset();
        --_open;
    }
    _released.notify_one();
}

// `work` may run up to `kAttempts` times, so it must start afresh at each run and leave nothing
// outside the session that a repeat would double.
void PostgresDatabase::Transact(const std::function<void(ISqlSession&)>& work) {
    thread_local std::minstd_rand jitter(std::random_device{}());
    for (int attempt = 1;; ++attempt) {
        auto connection = Acquire();
        bool retry = false;
        try {
            try {
                connection->Execute("BEGIN");
            } catch (const SqlError&) {
                // A pooled connection that the server has dropped fails here, before any work: use another.
                if (connection->IsConnected() || attempt == kAttempts) {
                    throw;
                }
                retry = true;
            }
            if (!retry) {
                try {
                    Session session(*connection);
                    work(session);
                    // COMMIT can itself report a serialisation failure, so it stands inside the
                    // block whose errors roll back and may lead to another attempt. A connection
                    // lost here is no conflict, and its error goes to the caller.
                    connection->Execute("COMMIT");
                } catch (...) {
                    try {
                        connection->Execute("ROLLBACK");
                    } catch (const SqlError&) {
                        // The connection is then unfit for reuse, and releasing it below drops it.
                    }
                    throw;
                }
            }
        } catch (const SqlError& error) {
            // Released before the pause below, so that other threads can use the connection
            // meanwhile.
            Release(std::move(connection));
            if (!error.IsConflict() || attempt == kAttempts) {
                throw;
            }
            retry = true;
        } catch (...) {
            Release(std::move(connection));
            throw;
        }
        if (!retry) {
            Release(std::move(connection));
            return;
        }
        // Still set only after a failed BEGIN; a conflict has already moved it into `Release`,
        // leaving null.
        if (connection) {
            Release(std::move(connection));
        }
        // Waits 1 to 5 ms after the first attempt and 1 to 10 ms after the second; the random
        // spread keeps transactions that collided from meeting again in step.
        std::this_thread::sleep_for(std::chrono::milliseconds(jitter() % (5 * attempt) + 1));
    }
}

// Rewrites `a = ? AND b = '?'` as `a = $1 AND b = '?'`: placeholders are numbered from 1 in order,
// while quoted text and `--` comments pass unchanged. Block comments are not recognised, so a
// statement must keep `?` out of them.
std::string PostgresDatabase::NumberParameters(std::string_view sql) {
    std::string numbered;
    numbered.reserve(sql.size() + 16);
    int next = 1;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote != 0) {
            // A doubled quote inside a quoted run reads as leaving and entering again, which comes out the same.
            if (c == quote) {
                quote = 0;
            }
            numbered.push_back(c);
        } else if (c == '\'' || c == '"') {
            quote = c;
            numbered.push_back(c);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            const size_t stop = end == std::string_view::npos ? sql.size() : end;
            numbered.append(sql.substr(i, stop - i));
            // Stops at the comment's last character; the loop's own step then reaches the line
            // break, which is copied like any other character.
            i = stop - 1;
        } else if (c == '?') {
            numbered += fmt::format("${}", next++);
        } else {
            numbered.push_back(c);
        }
    }
    return numbered;
}

}  // namespace online
