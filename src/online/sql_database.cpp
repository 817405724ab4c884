/*
 * Chooses the database driver from the prefix of the location, which is matched by case; text
 * without a PostgreSQL scheme is a SQLite path.
 */
#include "online/sql_database.h"

#include "online/postgres_database.h"
#include "online/sqlite_database.h"

namespace online {

std::unique_ptr<ISqlDatabase> OpenSqlDatabase(const std::string& location) {
    if (location.starts_with("postgresql://") || location.starts_with("postgres://")) {
        return std::make_unique<PostgresDatabase>(location);
    }
    return std::make_unique<SqliteDatabase>(location);
}

}  // namespace online
