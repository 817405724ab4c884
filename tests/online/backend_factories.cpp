/*
 * Gives each test a backend over storage of its own, in four named kinds: a store on SQLite or
 * PostgreSQL, called directly or through an HTTP server and client. A factory first makes a new
 * database, then a wrapper opens the store on its location. The wrapper holds the database's
 * cleanup handle for its whole life, so a restart finds the earlier data and the storage goes only
 * after the store.
 */
#include "backend_factories.h"

#include <cstdlib>
#include <fstream>

#include "online/backend_server.h"
#include "online/device_token.h"
#include "online/http_backend.h"
#include "online/sql_store.h"
#include "support/temp_folder.h"

namespace online::test {
namespace {

/// The in-process store over one test database.
class StoreBackend final : public TestBackend {
public:
    StoreBackend(TestDatabase database, const StoreConfig& config) : _database(std::move(database)) { Restart(config); }
    IBackend& Backend() override { return *_store; }
    void Restart(const StoreConfig& config) override {
        // Assignment alone would build the new store while the old one still existed; the reset
        // ends the old one before the location is opened again.
        _store.reset();
        _store = std::make_unique<SqlStore>(OpenSqlDatabase(_database.location), config);
    }

private:
    TestDatabase _database;  // outlives the store, which is declared after it
    std::unique_ptr<SqlStore> _store;
};

/// The store behind a `BackendServer` on a free loopback port, reached through an `HttpBackend`: the whole way
/// that a game and `lunavessa-server` talk.
class ServerBackend final : public TestBackend {
public:
    ServerBackend(TestDatabase database, const StoreConfig& config) : _database(std::move(database)) {
        Restart(config);
    }
    IBackend& Backend() override { return *_client; }
    // Takes the chain down from the client end, because the server works on a reference to the
    // store. References from an earlier `Backend()` call are dead afterwards, so callers must ask
    // for the backend again.
    void Restart(const StoreConfig& config) override {
        _client.reset();
        _server.reset();
        _store.reset();
        _store = std::make_unique<SqlStore>(OpenSqlDatabase(_database.location), config);
        ServerOptions options;
        options.port = 0;
        options.accessLog = false;
        _server = std::make_unique<BackendServer>(*_store, options);
        _server->Start();
        // The URL is read after `Start()`, since port 0 leaves the choice of port to the system
        // when the server binds.
        _client = std::make_unique<HttpBackend>(_server->Url());
    }

private:
    // Members are destroyed in reverse order: client, server, store, then the database's cleanup.
    TestDatabase _database;
    std::unique_ptr<SqlStore> _store;
    std::unique_ptr<BackendServer> _server;
    std::unique_ptr<HttpBackend> _client;
};

}  // namespace

std::string TestPostgresUrl() {
    // A variable set to the empty string counts as unset and falls through to the file.
    if (const char* url = std::getenv("LUNAVESSA_TEST_POSTGRES"); url != nullptr && url[0] != '\0') {
        return url;
    }
    std::ifstream file(LV_TEST_POSTGRES_URL_FILE);
    std::string line;
    if (!file || !std::getline(file, line)) {
        throw BackendUnavailable(
            "no PostgreSQL cluster: run the tests through ctest, which starts one, or set LUNAVESSA_TEST_POSTGRES");
    }
    // The file's first line may hold a failure message instead of a URL; that text is passed on in
    // the exception.
    if (!line.starts_with("postgresql://")) {
        throw BackendUnavailable("PostgreSQL could not be started for the tests: " + line);
    }
    return line;
}

TestDatabase MakeSqliteTestDatabase() {
    auto folder = std::make_shared<lv::test::TempFolder>("lunavessa-store");
    // `cleanup` shares ownership of the folder, so it lasts as long as the last copy of the
    // result.
    return {(folder->Path() / "online.sqlite").string(), folder};
}

TestDatabase MakePostgresTestDatabase() {
    const std::string url = TestPostgresUrl();
    // The name goes into SQL unquoted; the prefix makes it start with a letter whatever the token
    // begins with, and 5 + 16 = 21 characters stay below PostgreSQL's limit of 63.
    const std::string schema = "test_" + DeviceToken::Generate().substr(0, 16);
    std::shared_ptr<ISqlDatabase> admin;
    // Only a failed connection becomes `BackendUnavailable`; an error from creating the schema
    // below passes through as it is.
    try {
        admin = OpenSqlDatabase(url);
    } catch (const SqlError& error) {
        throw BackendUnavailable(std::string("cannot reach the tests' PostgreSQL: ") + error.what());
    }
    admin->Transact([&](ISqlSession& session) { session.Query("CREATE SCHEMA " + schema); });
    // Connections opened from this location find unqualified table names in the new schema. A URL
    // ending in `/db` gains `?options=...`, one ending in `/db?a=b` gains `&options=...`; `%20`
    // and `%3D` are the escaped space and equals sign.
    const std::string location =
        url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-c%20search_path%3D" + schema;
    // A `shared_ptr` runs its deleter even for a null pointer, so the last copy to go drops the
    // schema. The captured `admin` keeps the connection open until then.
    auto cleanup = std::shared_ptr<void>(nullptr, [admin, schema](void*) {
        admin->Transact([&](ISqlSession& session) { session.Query("DROP SCHEMA " + schema + " CASCADE"); });
    });
    return {location, cleanup};
}

std::vector<BackendFactory> AllBackendFactories() {
    return {
        {"SqliteStore",
         [](const StoreConfig& config) { return std::make_unique<StoreBackend>(MakeSqliteTestDatabase(), config); }},
        {"PostgresStore",
         [](const StoreConfig& config) { return std::make_unique<StoreBackend>(MakePostgresTestDatabase(), config); }},
        {"ServerOnSqlite",
         [](const StoreConfig& config) { return std::make_unique<ServerBackend>(MakeSqliteTestDatabase(), config); }},
        {"ServerOnPostgres",
         [](const StoreConfig& config) { return std::make_unique<ServerBackend>(MakePostgresTestDatabase(), config); }},
    };
}

}  // namespace online::test
