/*
 * Keeps users, levels and cloud entries in SQL tables and answers the listings from indexes made
 * for them. Public calls check their input first, then do their SQL in one transaction through
 * `Run`, where `UserOf` turns the device token into a user id. A transaction may be run again
 * after a conflict, so the callbacks set their results afresh and rely on nothing left by an
 * earlier try. Each level row carries bucket numbers derived from its upload time; the inserts
 * must fill them by the same widths that `ListPopularWindow` reads them by. Exceptions thrown
 * inside a callback roll its transaction back.
 */
#include "online/sql_store.h"

#include <openssl/rand.h>

#include <array>
#include <limits>
#include <set>

#include "online/device_token.h"

namespace online {
namespace {

/// The version of the schema that this code writes; a database made by a later version is refused.
constexpr int64_t kSchemaVersion = 1;

// The unit of upload times and of the `since` bound of a listing, so they divide by the widths
// below without conversion. Each width is a whole multiple of the one before it, which the window
// cover relies on.
constexpr int64_t kHour = int64_t{3600} * 1000000;  // microseconds

/// Upload-time buckets for the popular listings with a window. One B-tree cannot give "most liked within a time
/// range" directly, so each level of buckets has a column holding the bucket number of the level's upload time and
/// an index ordered (bucket, likes, upload time, id): a bucket's most liked levels after a cursor are one seek. A
/// window is covered by the part-hour at its start and then, going later, the largest bucket that starts at each
/// step. Widths grow by at most eight, so a window of a few years takes at most about thirty buckets.
constexpr std::array<int64_t, 6> kBucketWidths = {kHour,       4 * kHour,    24 * kHour,
                                                  192 * kHour, 1536 * kHour, 12288 * kHour};

// Rounds down, where C++ division rounds towards zero; `divisor` must be positive. With a width of
// one hour, a time of -1 gives 0 by plain division but -1 here, so times just before and just
// after 1970 do not share a bucket.
int64_t FloorDivide(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

[[noreturn]] void BadRequest(const std::string& reason) {
    throw BackendError(BackendError::Kind::BadRequest, reason);
}

/// Text that both databases store as it is: valid UTF-8 without NUL characters.
bool IsStorableText(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t point = 0;
        // The lead byte gives the length of the sequence and the top bits of the code point. A
        // continuation byte in the lead position matches no case and is refused.
        if (lead == 0) {
            return false;
        } else if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            point = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            point = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // Must come before the loop below, which would otherwise read past the end of a sequence
        // that is cut short.
        if (i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3f);
        }
        // The smallest code point that needs each length, indexed by the length. It refuses
        // overlong forms: the bytes C0 80 decode to 0, which is below 0x80, and would otherwise
        // slip in a NUL in two bytes. Surrogates and points above 0x10ffff are not valid UTF-8
        // either.
        static constexpr std::array<uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The limit counts bytes, not characters, so an accented letter may use two of them. `what` names
// the field in the message that the caller gets.
void CheckText(std::string_view text, size_t maxBytes, std::string_view what) {
    if (text.size() > maxBytes) {
        BadRequest(fmt::format("the {} is longer than {} bytes", what, maxBytes));
    }
    if (!IsStorableText(text)) {
        BadRequest(fmt::format("the {} is not valid UTF-8 text", what));
    }
}

/// A new random id: `prefix` and 20 URL-safe characters (120 bits).
std::string NewId(std::string_view prefix) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::array<unsigned char, 20> bytes{};
    // `RAND_bytes` returns 1 only on success; on any other result the buffer must not be used, or
    // ids could repeat.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw BackendError(BackendError::Kind::Internal, "the secure random source failed");
    }
    std::string id(prefix);
    for (const unsigned char byte : bytes) {
        // The alphabet has 64 characters and 256 is a multiple of 64, so the low six bits pick
        // each character equally often.
        id.push_back(kAlphabet[byte & 63]);
    }
    return id;
}

// NULL and values of another type read as 0, so a caller that must tell NULL from 0 has to look at
// the variant itself, as `ListPopularWindow` does.
int64_t AsInt(const SqlValue& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) {
        return *number;
    }
    return 0;
}

// Moves the text out of the cell, so each cell can be read once. Bytes are taken as they are,
// which is how cloud values, stored as bytes, come back as strings.
std::string AsText(SqlValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) {
        return std::move(*text);
    }
    if (auto* bytes = std::get_if<Bytes>(&value)) {
        return std::string(bytes->begin(), bytes->end());
    }
    return {};
}

Bytes AsBytes(SqlValue& value) {
    if (auto* bytes = std::get_if<Bytes>(&value)) {
        return std::move(*bytes);
    }
    if (auto* text = std::get_if<std::string>(&value)) {
        return Bytes(text->begin(), text->end());
    }
    return {};
}

// `ToRecord` reads the cells by position, so a change to this order must be made there too.
constexpr const char* kRecordColumns = "id, author, name, data, image, likes, upload_time";

LevelRecord ToRecord(SqlRow& row) {
    return LevelRecord{.id = AsText(row[0]),
                       .author = AsText(row[1]),
                       .name = AsText(row[2]),
                       .data = AsBytes(row[3]),
                       .image = AsBytes(row[4]),
                       .likes = AsInt(row[5]),
                       .uploadTime = AsInt(row[6])};
}

std::vector<LevelRecord> ToRecords(std::vector<SqlRow> rows) {
    std::vector<LevelRecord> records;
    records.reserve(rows.size());
    for (auto& row : rows) {
        records.push_back(ToRecord(row));
    }
    return records;
}

std::vector<std::string> SchemaStatements(SqlDialect dialect) {
    const bool postgres = dialect == SqlDialect::Postgres;
    // Text compares byte by byte in both databases, so listings order alike and ids break ties alike.
    const std::string text = postgres ? "TEXT COLLATE \"C\"" : "TEXT";
    // PostgreSQL's INTEGER has 32 bits, too few for microseconds since 1970; SQLite's holds 64.
    const std::string integer = postgres ? "BIGINT" : "INTEGER";
    const std::string bytes = postgres ? "BYTEA" : "BLOB";
    std::string buckets;
    // The bucket columns have no default, so an insert that leaves one out fails instead of making
    // a level that the window listing would miss.
    for (size_t level = 0; level < kBucketWidths.size(); ++level) {
        buckets += fmt::format(", bucket{} {} NOT NULL", level, integer);
    }
    // The UNIQUE on `token_hash` and the primary key of `cloud` are also the targets of the ON
    // CONFLICT clauses in `SignIn` and `WriteCloud`. `levels.author` has no reference to `users`,
    // so levels can be imported whose authors have no row there.
    std::vector<std::string> statements = {
        fmt::format("CREATE TABLE users (id {0} PRIMARY KEY, token_hash {0} NOT NULL UNIQUE)", text),
        fmt::format("CREATE TABLE levels (id {0} PRIMARY KEY, author {0} NOT NULL, name {0} NOT NULL, "
                    "data {1} NOT NULL, image {1} NOT NULL, likes {2} NOT NULL DEFAULT 0, "
                    "dislikes {2} NOT NULL DEFAULT 0, upload_time {2} NOT NULL{3})",
                    text, bytes, integer, buckets),
        fmt::format("CREATE TABLE cloud (user_id {0} NOT NULL REFERENCES users (id), key {0} NOT NULL, "
                    "value {1} NOT NULL, PRIMARY KEY (user_id, key))",
                    text, bytes),
        "CREATE INDEX levels_newest ON levels (upload_time, id)",
        "CREATE INDEX levels_popular ON levels (likes, upload_time, id)",
        "CREATE INDEX levels_author ON levels (author, id)",
        "CREATE INDEX levels_name ON levels (name, id)",
    };
    // The columns after the bucket number follow the order of the popular listing and include the
    // id, so a branch of the window query finds all it selects in the index.
    for (size_t level = 0; level < kBucketWidths.size(); ++level) {
        statements.push_back(
            fmt::format("CREATE INDEX levels_popular_bucket{0} ON levels (bucket{0}, likes, upload_time, id)", level));
    }
    return statements;
}

}  // namespace

SqlStore::SqlStore(std::unique_ptr<ISqlDatabase> database, StoreConfig config)
    : _database(std::move(database)), _config(std::move(config)) {
    MakeSchema();
}

// Everything runs in one transaction, so a failure halfway leaves no partial schema behind, and
// the PostgreSQL lock is released when the transaction ends. `Transact` is called directly, so a
// failure leaves the constructor as the driver's or this method's own exception, not as a
// `BackendError`.
void SqlStore::MakeSchema() {
    const SqlDialect dialect = _database->Dialect();
    _database->Transact([&](ISqlSession& session) {
        if (dialect == SqlDialect::Postgres) {
            // Servers that start together on one database make the schema one after the other.
            session.Query("SELECT pg_advisory_xact_lock(7310514)");
        }
        session.Query("CREATE TABLE IF NOT EXISTS store_schema (version BIGINT NOT NULL)");
        auto rows = session.Query("SELECT version FROM store_schema");
        // An empty version table means a new database and counts as version 0, which goes on to
        // the statements below.
        const int64_t version = rows.empty() ? 0 : AsInt(rows[0][0]);
        if (version > kSchemaVersion) {
            throw SqlError(
                fmt::format("the database was made by a later version of the store (schema {}, this "
                            "store knows {})",
                            version, kSchemaVersion));
        }
        if (version == kSchemaVersion) {
            return;
        }
        // Later schema versions add their steps here, each from the version before it.
        for (const std::string& statement : SchemaStatements(dialect)) {
            session.Query(statement);
        }
        // Clearing the table first keeps it at one row, the one that the version check reads.
        session.Query("DELETE FROM store_schema");
        session.Query("INSERT INTO store_schema (version) VALUES (?)", {kSchemaVersion});
    });
}

// Only `SqlError` is turned into an internal error. A `BackendError` thrown by `work`, such as
// NotFound, passes through unchanged after the rollback and reaches the caller with its own kind.
void SqlStore::Run(const std::function<void(ISqlSession&)>& work) {
    try {
        _database->Transact(work);
    } catch (const SqlError& error) {
        throw BackendError(BackendError::Kind::Internal, fmt::format("the store failed: {}", error.what()));
    }
}

// Uses the caller's session, so the sign-in check and the work that follows belong to one
// transaction. A malformed token is refused before it costs a query, and the lookup goes by hash
// because the table holds no tokens.
std::string SqlStore::UserOf(ISqlSession& session, const std::string& deviceToken) const {
    if (!DeviceToken::IsWellFormed(deviceToken)) {
        throw BackendError(BackendError::Kind::Unauthorized, "the sign-in token is malformed");
    }
    auto rows = session.Query("SELECT id FROM users WHERE token_hash = ?", {DeviceToken::Hash(deviceToken)});
    if (rows.empty()) {
        throw BackendError(BackendError::Kind::Unauthorized, "the device is not signed in");
    }
    return AsText(rows[0][0]);
}

// Yields microseconds since 1970. SQLite's `%f` gives seconds as `07.250`; the text from the
// fourth character on is `250`, which adds 250000 microseconds. Its clock is thus read in
// milliseconds, and levels with equal times are told apart by id in the listings.
int64_t SqlStore::Now(ISqlSession& session) const {
    // The database's own clock, so that every server on one database stamps levels alike.
    const char* sql = _database->Dialect() == SqlDialect::Postgres
                          ? "SELECT (EXTRACT(EPOCH FROM clock_timestamp()) * 1000000)::BIGINT"
                          : "SELECT CAST(strftime('%s', 'now') AS INTEGER) * 1000000 + "
                            "CAST(substr(strftime('%f', 'now'), 4) AS INTEGER) * 1000";
    auto rows = session.Query(sql);
    return AsInt(rows.at(0).at(0));
}

std::string SqlStore::SignIn(const std::string& deviceToken) {
    if (!DeviceToken::IsWellFormed(deviceToken)) {
        throw BackendError(BackendError::Kind::Unauthorized, "the sign-in token is malformed");
    }
    const std::string hash = DeviceToken::Hash(deviceToken);
    std::string userId;
    Run([&](ISqlSession& session) {
        auto rows = session.Query("SELECT id FROM users WHERE token_hash = ?", {hash});
        if (rows.empty()) {
            // A device signing in twice at once makes one user: the second insert finds the first one's row.
            session.Query("INSERT INTO users (id, token_hash) VALUES (?, ?) ON CONFLICT (token_hash) DO NOTHING",
                          {NewId("u-"), hash});
            // Read back instead of using the new id: when the insert did nothing, that id was
            // dropped and the row of the other sign-in holds the right one.
            rows = session.Query("SELECT id FROM users WHERE token_hash = ?", {hash});
        }
        userId = AsText(rows.at(0).at(0));
    });
    return userId;
}

std::string SqlStore::PublishLevel(const std::string& deviceToken, const LevelDraft& draft) {
    CheckText(draft.name, Limits::kMaxLevelName, "level name");
    if (draft.data.size() > Limits::kMaxLevelData) {
        BadRequest(fmt::format("the level data is larger than {} bytes", Limits::kMaxLevelData));
    }
    if (draft.image.size() > Limits::kMaxLevelImage) {
        BadRequest(fmt::format("the level image is larger than {} bytes", Limits::kMaxLevelImage));
    }
    // Made outside the callback, so a transaction that is run again inserts the same id that is
    // returned at the end.
    const std::string levelId = NewId("l-");
    Run([&](ISqlSession& session) {
        const std::string author = UserOf(session, deviceToken);
        const int64_t uploadTime = Now(session);
        // The values must keep the order of the columns and marks built below. Likes and dislikes
        // are left to their default of 0.
        std::vector<SqlValue> values = {levelId, author, draft.name, draft.data, draft.image, uploadTime};
        std::string columns = "id, author, name, data, image, upload_time";
        std::string marks = "?, ?, ?, ?, ?, ?";
        for (size_t level = 0; level < kBucketWidths.size(); ++level) {
            columns += fmt::format(", bucket{}", level);
            marks += ", ?";
            // A level uploaded 100 hours after the epoch gets the buckets 100, 25, 4, 0, 0 and 0
            // for widths of 1, 4, 24, 192, 1536 and 12288 hours.
            values.emplace_back(FloorDivide(uploadTime, kBucketWidths[level]));
        }
        session.Query(fmt::format("INSERT INTO levels ({}) VALUES ({})", columns, marks), values);
    });
    return levelId;
}

void SqlStore::DeleteLevel(const std::string& deviceToken, const std::string& levelId) {
    Run([&](ISqlSession& session) {
        const std::string userId = UserOf(session, deviceToken);
        // Checked before the level is looked for, so a user who is no admin gets the same answer
        // whether or not the id exists.
        if (!_config.admins.contains(userId)) {
            throw BackendError(BackendError::Kind::Forbidden, "only an admin may delete a level");
        }
        if (IsStorableText(levelId)) {
            session.Query("DELETE FROM levels WHERE id = ?", {levelId});
        }
        // The text test comes first because no DELETE ran for such an id, and `ChangedRows` would
        // then speak of an earlier statement.
        if (!IsStorableText(levelId) || session.ChangedRows() == 0) {
            throw BackendError(BackendError::Kind::NotFound, "no level has that id");
        }
    });
}

void SqlStore::ChangeCounter(const std::string& deviceToken, const std::string& levelId, Counter counter, int delta) {
    if (delta != 1 && delta != -1) {
        BadRequest("a counter moves by +1 or -1 only");
    }
    // An enum can hold a number outside its named values after a cast, and the choice below would
    // treat such a value as dislikes.
    if (counter != Counter::Likes && counter != Counter::Dislikes) {
        BadRequest("unknown counter");
    }
    Run([&](ISqlSession& session) {
        // Called only for its check: it throws when the device is not signed in, and the user id
        // is not needed.
        UserOf(session, deviceToken);
        if (IsStorableText(levelId)) {
            // One statement, so that counts from many players at once all land.
            session.Query(counter == Counter::Likes ? "UPDATE levels SET likes = likes + ? WHERE id = ?"
                                                    : "UPDATE levels SET dislikes = dislikes + ? WHERE id = ?",
                          {int64_t{delta}, levelId});
        }
        if (!IsStorableText(levelId) || session.ChangedRows() == 0) {
            throw BackendError(BackendError::Kind::NotFound, "no level has that id");
        }
    });
}

// A `since` of 0 means no window, and the listings other than Popular ignore it. The result is
// assigned as a whole in the callback, so a second run replaces the first.
std::vector<LevelRecord> SqlStore::ListLevels(const ListQuery& query) {
    if (query.limit < 1 || query.limit > Limits::kMaxPageSize) {
        BadRequest(fmt::format("a page holds 1 to {} levels", Limits::kMaxPageSize));
    }
    switch (query.listing) {
        case Listing::Newest:
            break;
        case Listing::Popular:
            if (query.since < 0) {
                BadRequest("the window cannot start before 1970");
            }
            break;
        case Listing::Author:
        case Listing::Name:
            CheckText(query.text, Limits::kMaxSearchText, "search text");
            break;
        default:
            BadRequest("unknown listing");
    }
    if (query.after) {
        CheckText(query.after->id, Limits::kMaxSearchText, "cursor id");
        // The other listings never read the cursor's text, so only here does it reach the database
        // and need checking.
        if (query.listing == Listing::Author) {
            CheckText(query.after->text, Limits::kMaxSearchText, "cursor author");
        }
    }
    std::vector<LevelRecord> levels;
    Run([&](ISqlSession& session) {
        levels = query.listing == Listing::Popular && query.since > 0 ? ListPopularWindow(session, query)
                                                                      : ListSimple(session, query);
    });
    return levels;
}

// Pages by position and not by offset: the cursor holds the sort values of the last level seen,
// and the row comparison continues right after it. In Newest, a cursor of time 500 and id `l-b` is
// followed by levels of time 500 with smaller ids, then by older ones. Each ordering ends with the
// id, so equal values neither repeat nor skip a level between pages.
std::vector<LevelRecord> SqlStore::ListSimple(ISqlSession& session, const ListQuery& query) const {
    const std::optional<ListCursor>& after = query.after;
    std::vector<SqlValue> values;
    std::string where;
    std::string order;
    switch (query.listing) {
        case Listing::Newest:
            order = "upload_time DESC, id DESC";
            if (after) {
                where = "WHERE (upload_time, id) < (?, ?)";
                values = {after->uploadTime, after->id};
            }
            break;
        case Listing::Popular:
            order = "likes DESC, upload_time DESC, id DESC";
            if (after) {
                where = "WHERE (likes, upload_time, id) < (?, ?, ?)";
                values = {after->likes, after->uploadTime, after->id};
            }
            break;
        // Lists from the search text onwards, not just the equal author. With the text `m`, a
        // cursor at author `d` is ignored, since seeking from it would bring in authors before
        // `m`. The comparison of `std::string` goes by bytes, as the column's does.
        case Listing::Author:
            order = "author, id";
            // A cursor from this listing lies at or after the text, and then it alone bounds the seek; one from
            // before the text bounds nothing.
            if (after && after->text >= query.text) {
                where = "WHERE (author, id) > (?, ?)";
                values = {after->text, after->id};
            } else {
                where = "WHERE author >= ?";
                values = {query.text};
            }
            break;
        case Listing::Name:
            order = "id";
            where = "WHERE name = ?";
            values = {query.text};
            if (after) {
                where += " AND id > ?";
                values.emplace_back(after->id);
            }
            break;
    }
    // The limit is the last mark in the statement, so its value must be added after those of the
    // WHERE clause.
    values.emplace_back(int64_t{query.limit});
    return ToRecords(session.Query(
        fmt::format("SELECT {} FROM levels {} ORDER BY {} LIMIT ?", kRecordColumns, where, order), values));
}

std::vector<LevelRecord> SqlStore::ListPopularWindow(ISqlSession& session, const ListQuery& query) const {
    // Two separate subqueries let each be answered from one end of the upload-time index; SQLite
    // does not do that for MIN and MAX in one SELECT. Both are NULL when there are no levels.
    auto bounds = session.Query("SELECT (SELECT MIN(upload_time) FROM levels), (SELECT MAX(upload_time) FROM levels)");
    if (std::holds_alternative<std::nullptr_t>(bounds.at(0).at(0))) {
        return {};
    }
    const int64_t earliest = AsInt(bounds[0][0]);
    const int64_t latest = AsInt(bounds[0][1]);
    if (query.since <= earliest) {
        return ListSimple(session, query);  // the window holds the whole collection
    }
    if (query.since > latest) {
        return {};
    }

    // The buckets that cover the window: the part of an hour at its start, then at each step the largest bucket
    // that starts there, up to the newest level.
    struct Bucket {
        size_t level = 0;
        int64_t number = 0;
        bool partial = false;  // holds levels from before the window too, so it is filtered by upload time
    };
    std::vector<Bucket> buckets;
    int64_t position = query.since;
    // Rounds up to the next full hour, because the loop below needs a position that is a multiple
    // of the smallest width. The levels between `since` and that hour come from the partial
    // bucket.
    if (position % kBucketWidths[0] != 0) {
        buckets.push_back({0, FloorDivide(position, kBucketWidths[0]), true});
        position = (FloorDivide(position, kBucketWidths[0]) + 1) * kBucketWidths[0];
    }
    // With `since` at 5.5 hours and the newest level at 30, the partial bucket is hour 5, and the
    // position starts at 6. Then come hours 6 and 7, the 4-hour buckets 2 to 5 covering 8 to 24,
    // and the 24-hour bucket 1. The buckets do not overlap, so the UNION ALL below yields no level
    // twice, and the last one may reach past `latest`.
    while (position <= latest) {
        size_t level = kBucketWidths.size() - 1;
        while (level > 0 && position % kBucketWidths[level] != 0) {
            --level;
        }
        buckets.push_back({level, position / kBucketWidths[level], false});
        position += kBucketWidths[level];
    }

    // One statement merges the buckets' indexes, each read in popular order from the cursor on, and stops at the
    // page's end; a page reads about (limit + buckets) index entries whatever the collection's size. SQLite merges
    // the plain branches lazily. PostgreSQL merges lazily only branches that are sorted and limited themselves,
    // and otherwise reads whole buckets and sorts them.
    ListCursor start{.id = "~",
                     .likes = std::numeric_limits<int64_t>::max(),
                     .uploadTime = std::numeric_limits<int64_t>::max(),
                     .text = {}};  // after every id
    // The cursor replaces the starting point in each branch, so all of them continue from the same
    // place in the popular order.
    if (query.after) {
        start = *query.after;
    }
    const bool limitBranches = _database->Dialect() == SqlDialect::Postgres;
    std::string sql;
    std::vector<SqlValue> values;
    // There is at least one bucket here, since `since` is at most `latest`: either it lies within
    // an hour and gave a partial bucket, or the loop ran. The statement therefore always has a
    // first branch.
    for (size_t i = 0; i < buckets.size(); ++i) {
        const Bucket& bucket = buckets[i];
        std::string branch = fmt::format(
            "SELECT likes, upload_time, id FROM levels WHERE bucket{} = ?{} AND (likes, upload_time, id) < (?, ?, ?)",
            bucket.level, bucket.partial ? " AND upload_time >= ?" : "");
        if (limitBranches) {
            // A page can take at most `limit` levels from one bucket, so limiting each branch
            // loses nothing. The subquery keeps ORDER BY and LIMIT with their own branch; written
            // bare, they would not belong to it alone.
            branch = fmt::format("SELECT * FROM ({} ORDER BY likes DESC, upload_time DESC, id DESC LIMIT ?) AS b{}",
                                 branch, i);
        }
        sql += (i == 0 ? "" : " UNION ALL ") + branch;
        // Values are added in the order of the marks: bucket number, `since` if partial, three
        // cursor values, then the branch limit on PostgreSQL. A partial and a full branch with the
        // final limit take 10 values on SQLite and 12 on PostgreSQL.
        values.emplace_back(bucket.number);
        if (bucket.partial) {
            values.emplace_back(query.since);
        }
        values.insert(values.end(), {start.likes, start.uploadTime, start.id});
        if (limitBranches) {
            values.emplace_back(int64_t{query.limit});
        }
    }
    sql += " ORDER BY likes DESC, upload_time DESC, id DESC LIMIT ?";
    values.emplace_back(int64_t{query.limit});
    std::vector<std::string> ids;
    for (auto& row : session.Query(sql, values)) {
        ids.push_back(AsText(row[2]));
    }
    // The merge handles only indexed columns; the level data and images are read just for the ids
    // that made the page.
    return FetchById(session, ids);
}

std::vector<LevelRecord> SqlStore::FetchById(ISqlSession& session, const std::vector<std::string>& ids) const {
    // An empty list would make `IN ()`, which PostgreSQL rejects as a syntax error.
    if (ids.empty()) {
        return {};
    }
    std::string marks = "?";
    for (size_t i = 1; i < ids.size(); ++i) {
        marks += ", ?";
    }
    std::vector<SqlValue> values(ids.begin(), ids.end());
    auto found =
        ToRecords(session.Query(fmt::format("SELECT {} FROM levels WHERE id IN ({})", kRecordColumns, marks), values));
    // IN returns rows in no promised order, so the page is put back into the order of `ids`
    // through this map. It points into `found`, which must not grow or move while the map is in
    // use.
    std::map<std::string, LevelRecord*> byId;
    for (LevelRecord& record : found) {
        byId.emplace(record.id, &record);
    }
    std::vector<LevelRecord> ordered;
    ordered.reserve(ids.size());
    for (const std::string& id : ids) {
        if (auto record = byId.find(id); record != byId.end()) {
            // The record is moved out, so `ids` must not hold an id twice, or its second entry
            // would come out emptied. An id without a row is skipped.
            ordered.push_back(std::move(*record->second));
        }
    }
    return ordered;
}

std::map<std::string, std::string> SqlStore::ReadCloud(const std::string& deviceToken) {
    std::map<std::string, std::string> entries;
    Run([&](ISqlSession& session) {
        // Entries left by a try that was rolled back must go, because `emplace` keeps an existing
        // key and would hold on to the old value.
        entries.clear();
        const std::string userId = UserOf(session, deviceToken);
        for (auto& row : session.Query("SELECT key, value FROM cloud WHERE user_id = ?", {userId})) {
            entries.emplace(AsText(row[0]), AsText(row[1]));
        }
    });
    return entries;
}

void SqlStore::WriteCloud(const std::string& deviceToken, const std::map<std::string, std::string>& entries,
                          bool onlyAbsent) {
    if (entries.size() > Limits::kMaxCloudEntries) {
        BadRequest(fmt::format("a player holds at most {} cloud keys", Limits::kMaxCloudEntries));
    }
    for (const auto& [key, value] : entries) {
        if (key.empty()) {
            BadRequest("a cloud key cannot be empty");
        }
        // Checked before the size of the value, since the message below quotes the key. The value
        // gets no text check because it is stored as bytes.
        CheckText(key, Limits::kMaxCloudKey, "cloud key");
        if (value.size() > Limits::kMaxCloudValue) {
            BadRequest(fmt::format("the cloud value of \"{}\" is larger than {} bytes", key, Limits::kMaxCloudValue));
        }
    }
    Run([&](ISqlSession& session) {
        const std::string userId = UserOf(session, deviceToken);
        std::set<std::string> held;
        for (auto& row : session.Query("SELECT key FROM cloud WHERE user_id = ?", {userId})) {
            held.insert(AsText(row[0]));
        }
        // Counts the keys held after the write: a player with `a`, `b` and `c` who sends `b` and
        // `d` has 3 + 1 = 4. Overwriting a held key adds nothing, so a player at the limit can
        // still update. Going over it writes none of the entries.
        size_t total = held.size();
        for (const auto& [key, value] : entries) {
            total += held.contains(key) ? 0 : 1;
        }
        if (total > Limits::kMaxCloudEntries) {
            BadRequest(fmt::format("a player holds at most {} cloud keys", Limits::kMaxCloudEntries));
        }
        // With `onlyAbsent`, values already in the cloud win over those sent, and the write still
        // succeeds.
        const char* sql = onlyAbsent ? "INSERT INTO cloud (user_id, key, value) VALUES (?, ?, ?) "
                                       "ON CONFLICT (user_id, key) DO NOTHING"
                                     : "INSERT INTO cloud (user_id, key, value) VALUES (?, ?, ?) "
                                       "ON CONFLICT (user_id, key) DO UPDATE SET value = excluded.value";
        for (const auto& [key, value] : entries) {
            session.Query(sql, {userId, key, Bytes(value.begin(), value.end())});
        }
    });
}

void SqlStore::ImportLevels(const std::vector<LevelRecord>& levels) {
    // Each row binds 13 values, seven columns and six buckets, so a full statement has 1300
    // parameters, well within the 65535 that PostgreSQL accepts.
    constexpr size_t kRowsPerStatement = 100;
    std::string columns = "id, author, name, data, image, likes, upload_time";
    std::string marks = "?, ?, ?, ?, ?, ?, ?";
    for (size_t level = 0; level < kBucketWidths.size(); ++level) {
        columns += fmt::format(", bucket{}", level);
        marks += ", ?";
    }
    // The batches share one transaction, so one failing row, such as a duplicate id, undoes the
    // whole import. 250 levels go in as 100, 100 and 50; an empty list sends no INSERT.
    Run([&](ISqlSession& session) {
        for (size_t begin = 0; begin < levels.size(); begin += kRowsPerStatement) {
            const size_t end = std::min(levels.size(), begin + kRowsPerStatement);
            std::string sql = fmt::format("INSERT INTO levels ({}) VALUES ", columns);
            std::vector<SqlValue> values;
            for (size_t i = begin; i < end; ++i) {
                const LevelRecord& level = levels[i];
                sql += fmt::format("{}({})", i == begin ? "" : ", ", marks);
                values.insert(values.end(), {level.id, level.author, level.name, level.data, level.image, level.likes,
                                             level.uploadTime});
                for (const int64_t width : kBucketWidths) {
                    // Imported times are given by the caller and not by the clock, so they can lie
                    // before 1970, where rounding down matters.
                    values.emplace_back(FloorDivide(level.uploadTime, width));
                }
            }
            session.Query(sql, values);
        }
    });
}

// Answers from the configuration handed to the constructor, without touching the database.
std::map<std::string, std::string> SqlStore::RemoteValues() {
    return _config.remoteValues;
}

// Goes round `Run` so that a failure is reported as Unavailable and not as Internal, and catches
// `std::exception` because a driver may fail with something other than `SqlError`.
void SqlStore::CheckHealth() {
    try {
        _database->Transact([](ISqlSession& session) { session.Query("SELECT 1"); });
    } catch (const std::exception& error) {
        throw BackendError(BackendError::Kind::Unavailable, fmt::format("the store does not answer: {}", error.what()));
    }
}

}  // namespace online
