// Several servers over one PostgreSQL database: the servers keep nothing of their own, so whatever one of them
// answers, the others answer too.

#include <gtest/gtest.h>

#include <thread>

#include "backend_factories.h"
#include "online/backend_server.h"
#include "online/device_token.h"
#include "online/http_backend.h"
#include "online/sql_store.h"

namespace online::test {
namespace {

/// One `lunavessa-server` as the program makes it: a store of its own over the shared database, and its server.
struct ServerOnDatabase {
    SqlStore store;
    BackendServer server;

    ServerOnDatabase(const std::string& location, const StoreConfig& config)
        : store(OpenSqlDatabase(location), config), server(store, QuietOptions()) {
        server.Start();
    }

    static ServerOptions QuietOptions() {
        ServerOptions options;
        options.port = 0;
        options.accessLog = false;
        return options;
    }
};

TEST(SharedDatabaseTest, TwoServersOnOnePostgresDatabaseServeOneCollection) {
    TestDatabase database;
    try {
        database = MakePostgresTestDatabase();
    } catch (const BackendUnavailable& unavailable) {
        GTEST_SKIP() << unavailable.what();
    }
    const std::string token = DeviceToken::Generate();
    std::string userId;
    {
        ServerOnDatabase first(database.location, {});
        userId = HttpBackend(first.server.Url()).SignIn(token);
    }
    StoreConfig config;
    config.admins.insert(userId);
    ServerOnDatabase a(database.location, config);
    ServerOnDatabase b(database.location, config);
    HttpBackend toA(a.server.Url());
    HttpBackend toB(b.server.Url());

    EXPECT_EQ(toB.SignIn(token), userId);
    const std::string id = toA.PublishLevel(token, {.name = "Shared", .data = {1, 2}, .image = {3}});
    toB.WriteCloud(token, {{"Money", "120"}}, false);
    EXPECT_EQ(toA.ReadCloud(token), (std::map<std::string, std::string>{{"Money", "120"}}));

    // Likes from many players at once, spread over both servers, all counted.
    constexpr int kPlayers = 16;
    std::vector<std::thread> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.emplace_back([&, i] {
            HttpBackend& server = i % 2 == 0 ? toA : toB;
            const std::string player = DeviceToken::Generate();
            server.SignIn(player);
            server.ChangeCounter(player, id, Counter::Likes, 1);
        });
    }
    for (std::thread& player : players) {
        player.join();
    }
    ListQuery query;
    query.listing = Listing::Name;
    query.text = "Shared";
    for (HttpBackend* server : {&toA, &toB}) {
        const auto levels = server->ListLevels(query);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].id, id);
        EXPECT_EQ(levels[0].author, userId);
        EXPECT_EQ(levels[0].likes, kPlayers);
    }

    toB.DeleteLevel(token, id);
    EXPECT_TRUE(toA.ListLevels(query).empty());
}

}  // namespace
}  // namespace online::test
