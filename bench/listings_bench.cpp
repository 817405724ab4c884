// The cost of a page of each listing of the online level collection, with a thousand and with a million levels,
// on SQLite and, when given a URL, on PostgreSQL. A page should cost at most twice as much in the large
// collection as in the small one, deep pages too; the table at the end gives each ratio.
//
//     lunavessa-bench-listings [--postgres URL [--reuse-postgres]] [--no-sqlite] [--sizes 1000,1000000]
//                              [benchmark flags]

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>

#include "online/backend_server.h"
#include "online/http_backend.h"
#include "online/sql_database.h"
#include "online/sql_store.h"

namespace {

using online::ListCursor;
using online::Listing;
using online::ListQuery;
using online::SqlStore;

constexpr int kPageSize = 20;
constexpr int kDeepPage = 50;
// A day in microseconds, the unit of NowMicros, of upload times and of the since bound.
constexpr int64_t kDay = int64_t{24} * 3600 * 1000000;

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// A collection of the shape a live one has: upload times over two years, likes skewed towards none with many
/// ties, a few prolific authors and one popular name, small blobs.
std::vector<online::LevelRecord> MakeLevels(int64_t count, int64_t now) {
    // The seed is the collection's size, so a size gives the same ids, authors, names and likes on
    // each run of a build; only the upload times move, with now.
    std::mt19937_64 random(static_cast<uint64_t>(count));
    std::uniform_real_distribution<double> unit(0, 1);
    // Upper bounds for author and name numbers: 10 and 100 for a thousand levels, 10,000 and
    // 100,000 for a million. The floor of 10 keeps some variety in collections too small for the
    // division.
    const int64_t authors = std::max<int64_t>(10, count / 100);
    const int64_t names = std::max<int64_t>(10, count / 10);
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::vector<online::LevelRecord> levels(static_cast<size_t>(count));
    for (auto& level : levels) {
        level.id = "l-";
        for (int i = 0; i < 20; ++i) {
            // The alphabet has exactly 64 characters, so the low six bits index it evenly and stay
            // in range. Twenty characters make 120 random bits, enough to keep ids distinct
            // without a check.
            level.id.push_back(kAlphabet[random() & 63]);
        }
        // Author ids spread over the id range, and a few authors publish much more than the rest.
        const auto author = static_cast<int64_t>(std::pow(static_cast<double>(authors), unit(random)));
        // The power draws author numbers evenly on a logarithmic scale: of 10,000 authors, the
        // first 99 get about half of the levels. The multiplication scatters neighbouring numbers:
        // author 1 becomes 2654435761, author 100 becomes 265443576100 % 100000000000 =
        // 65443576100. Multiplier and modulus share no factor, so different authors keep different
        // ids, and the padding to 20 digits makes each id begin with u-0.
        level.author = fmt::format("u-{:020}", static_cast<uint64_t>(author) * 2654435761u % 100000000000u);
        // About one level in twenty takes the name that the name listing in Cases asks for, some
        // 50 of a thousand and 50,000 of a million. The two strings must stay the same.
        level.name = unit(random) < 0.05 ? "Cat tower" : fmt::format("Level {}", random() % names);
        level.data.assign(24, static_cast<uint8_t>(random()));
        level.image.assign(48, static_cast<uint8_t>(random()));
        // Spread evenly over 730 days, so the last day holds about 1 level of a thousand and 1,370
        // of a million.
        level.uploadTime = now - static_cast<int64_t>(unit(random) * 730 * kDay);
        // Two in five levels get no likes outright. The rest lie between 0 and 1998, low counts
        // being far more common: a draw of 0.5 gives exp(3.8) = 44.7, hence 43 likes.
        level.likes = unit(random) < 0.4 ? 0 : static_cast<int64_t>(std::exp(unit(random) * std::log(2000.0))) - 1;
    }
    return levels;
}

// One listing to measure, with the query for its first page. The name becomes part of the
// benchmark's name and so of the key under which its time is found again.
struct Case {
    std::string name;
    ListQuery query;
};

// Takes the same clock reading as MakeLevels, so that in a freshly filled collection each window
// covers its share of the two years.
std::vector<Case> Cases(int64_t now) {
    const std::pair<const char*, int64_t> windows[] = {{"today", now - kDay},
                                                       {"week", now - 7 * kDay},
                                                       {"month", now - 31 * kDay},
                                                       {"year", now - 365 * kDay},
                                                       {"all", 0}};
    std::vector<Case> cases = {{"newest", {.listing = Listing::Newest, .limit = kPageSize}}};
    for (const auto& [window, since] : windows) {
        cases.push_back(
            {fmt::format("popular-{}", window), {.listing = Listing::Popular, .limit = kPageSize, .since = since}});
    }
    // From the start of the user ids on, so that the listing runs through every author in turn.
    cases.push_back({"author", {.listing = Listing::Author, .limit = kPageSize, .text = "u-0"}});
    cases.push_back({"name", {.listing = Listing::Name, .limit = kPageSize, .text = "Cat tower"}});
    return cases;
}

/// The query for the deep page: after the last level of page 49, or of the last full page when the listing is
/// shorter. Yields the page number it starts.
int DeepQuery(SqlStore& store, ListQuery& query) {
    ListQuery paging = query;
    // Walks there in the largest pages allowed, to need few requests. Only the copy changes, so
    // the measured query keeps its limit of 20.
    paging.limit = online::Limits::kMaxPageSize;
    std::vector<online::LevelRecord> levels;
    while (static_cast<int>(levels.size()) < (kDeepPage - 1) * kPageSize) {
        auto page = store.ListLevels(paging);
        // An empty page is the end of the listing. Leaving here also keeps page.back() from being
        // called on an empty vector.
        if (page.empty()) {
            break;
        }
        paging.after = ListCursor::After(page.back(), query.listing);
        levels.insert(levels.end(), page.begin(), page.end());
    }
    // Subtracting 1 before the division leaves at least one level for the deep page. 45 levels
    // give 44 / 20 = 2 pages to skip, so page 3 holds the last 5; 40 levels give 39 / 20 = 1, so
    // the result is a full page 2 and not an empty page 3. No levels give -1 / 20 = 0.
    const int pages = std::min<int>(kDeepPage - 1, (static_cast<int>(levels.size()) - 1) / kPageSize);
    // With nothing to skip, the query stays without a cursor and the deep page is page 1 again.
    // With 49 pages to skip, the cursor is taken from the level at index 979.
    if (pages > 0) {
        query.after = ListCursor::After(levels[static_cast<size_t>(pages * kPageSize - 1)], query.listing);
    }
    return pages + 1;
}

// A store with the database and size that name it in the benchmarks. It sits behind a pointer so
// that its address holds while the vector of collections grows and moves its elements.
struct Collection {
    std::string database;  // "sqlite" or "postgres"
    int64_t size = 0;
    std::unique_ptr<SqlStore> store;
};

/// Keeps each benchmark's time per page, to print the ratios of the large collection to the small one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates such as a mean, and failed runs, would overwrite the plain time, so
            // neither is kept. With repetitions, the last one stays.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // function_name is the registered name without the suffixes the library adds for
                // minimum time, real time or threads, so it equals the key that Time builds. The
                // value is in microseconds because the benchmarks set that unit.
                _micros[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Call it after the benchmarks have run, since it reads what ReportRuns gathered. Each pair of
    // columns shows the small collection's time, then the large one's.
    void PrintRatios(const std::vector<std::string>& databases, const std::vector<Case>& cases, int64_t small,
                     int64_t large) {
        std::printf("\nPage cost with %lld levels over that with %lld (target: at most 2)\n",
                    static_cast<long long>(large), static_cast<long long>(small));
        std::printf("%-10s %-16s %10s %10s %8s %10s %10s %8s\n", "database", "listing", "first/us", "", "ratio",
                    "deep/us", "", "ratio");
        for (const std::string& database : databases) {
            for (const Case& listing : cases) {
                std::printf("%-10s %-16s", database.c_str(), listing.name.c_str());
                for (const char* page : {"first", "deep"}) {
                    const double a = Time(database, small, listing.name, page);
                    const double b = Time(database, large, listing.name, page);
                    // A benchmark that a filter left out has no time: its NaN spreads to the
                    // ratio, and as NaN > 2 is false, no mark is printed. Times of 40 and 90 give
                    // 2.25 and the mark.
                    std::printf(" %10.1f %10.1f %7.2f%s", a, b, b / a, b / a > 2 ? "!" : " ");
                }
                std::printf("\n");
            }
        }
    }

private:
    double Time(const std::string& database, int64_t size, const std::string& listing, const char* page) {
        // The format must match the name built at registration in main, part for part; a mismatch
        // raises no error but shows up as NaN.
        auto found = _micros.find(fmt::format("{}/{}/{}/{}", database, size, listing, page));
        return found == _micros.end() ? std::nan("") : found->second;
    }

    std::map<std::string, double> _micros;
};

}  // namespace

// Fills one collection per database and size, registers benchmarks over them, then runs them all
// in one go. No benchmark body runs before RunSpecifiedBenchmarks, so what the bodies use has to
// live until then.
int main(int argc, char** argv) {
    std::string postgres;
    bool sqlite = true;
    bool reusePostgres = false;  // keep a collection of the right size from an earlier run
    // The first and the last entry are compared in the ratio table, so the smaller size belongs
    // first.
    std::vector<int64_t> sizes = {1000, 1000000};
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that lacks its value fails this test, ends up in rest and is reported as
        // unrecognised.
        if (argument == "--postgres" && i + 1 < argc) {
            postgres = argv[++i];
        } else if (argument == "--no-sqlite") {
            sqlite = false;
        } else if (argument == "--reuse-postgres") {
            reusePostgres = true;
        } else if (argument == "--sizes" && i + 1 < argc) {
            sizes.clear();
            // Cuts one number off the front per round: 1000,1000000 yields 1000, then the rest,
            // without a comma, yields 1000000 and empties the list.
            for (std::string list = argv[++i]; !list.empty();) {
                const size_t comma = list.find(',');
                sizes.push_back(std::stoll(list.substr(0, comma)));
                list = comma == std::string::npos ? "" : list.substr(comma + 1);
            }
        } else if (argument == "--help" || argument == "-h") {
            std::cout << "usage: lunavessa-bench-listings [--postgres URL [--reuse-postgres]] [--no-sqlite] "
                         "[--sizes 1000,1000000] "
                         "[benchmark flags]\n"
                         "Fills stores with levels and measures a first and a deep page of every listing.\n";
            return 0;
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    // Takes out the flags the library knows and lowers restCount; whatever is left after the
    // program's name is an error.
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) {
        return 1;
    }

    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
    char folderPattern[] = "/tmp/lunavessa-bench-XXXXXX";
    const char* folderMade = mkdtemp(folderPattern);
    if (folderMade == nullptr) {
        std::cerr << "cannot make a temporary folder\n";
        return 1;
    }
    const std::filesystem::path folder = folderMade;
    const int64_t now = NowMicros();
    const std::vector<Case> cases = Cases(now);
    std::vector<std::string> databases;
    if (sqlite) {
        databases.push_back("sqlite");
    }
    if (!postgres.empty()) {
        databases.push_back("postgres");
    }

    // Declared before the server and the client, so that an early return destroys those first and
    // the stores after them.
    std::vector<Collection> collections;
    std::unique_ptr<online::BackendServer> server;
    std::unique_ptr<online::HttpBackend> client;
    try {
        for (const std::string& database : databases) {
            for (const int64_t size : sizes) {
                std::string location = (folder / fmt::format("levels-{}.sqlite", size)).string();
                bool filled = false;
                if (database == "postgres") {
                    // Each size fills a schema of its own, made afresh unless asked to reuse a full one.
                    const std::string schema = fmt::format("bench_{}", size);
                    online::OpenSqlDatabase(postgres)->Transact([&](online::ISqlSession& session) {
                        if (reusePostgres) {
                            // A query on a missing table is an error, so the catalogue is asked
                            // first whether the schema has tables.
                            auto rows = session.Query(
                                fmt::format("SELECT COUNT(*) FROM pg_tables WHERE schemaname = '{}'", schema));
                            if (std::get<int64_t>(rows.at(0).at(0)) > 0) {
                                rows = session.Query(fmt::format("SELECT COUNT(*) FROM {}.levels", schema));
                                filled = std::get<int64_t>(rows.at(0).at(0)) == size;
                            }
                        }
                        if (!filled) {
                            session.Query(fmt::format("DROP SCHEMA IF EXISTS {} CASCADE", schema));
                            session.Query(fmt::format("CREATE SCHEMA {}", schema));
                        }
                    });
                    // Decoded, the parameter reads options=-c search_path=bench_1000, which makes
                    // unqualified table names resolve to this schema. It joins with & when the URL
                    // already has parameters.
                    location = postgres + (postgres.find('?') == std::string::npos ? "?" : "&") +
                               "options=-c%20search_path%3D" + schema;
                }
                if (filled) {
                    collections.push_back(
                        {database, size,
                         std::make_unique<SqlStore>(online::OpenSqlDatabase(location), online::StoreConfig{})});
                    continue;
                }
                std::fprintf(stderr, "filling %s with %lld levels...\n", database.c_str(),
                             static_cast<long long>(size));
                const auto started = std::chrono::steady_clock::now();
                auto sql = online::OpenSqlDatabase(location);
                // A negative cache size counts in KiB, here about 2 GB. The setting belongs to the
                // connection and not to the file, so it is made on the object that then moves into
                // the store.
                if (sql->Dialect() == online::SqlDialect::Sqlite) {
                    // Room for the whole collection, so that filling it in one transaction never spills pages.
                    sql->Transact([](online::ISqlSession& session) { session.Query("PRAGMA cache_size = -2000000"); });
                }
                auto store = std::make_unique<SqlStore>(std::move(sql), online::StoreConfig{});
                store->ImportLevels(MakeLevels(size, now));
                // A separate connection will do, as the location carries the search path that
                // finds levels and the statistics are kept in the database.
                if (database == "postgres") {
                    // The planner's statistics, which a live database gathers by itself over time.
                    online::OpenSqlDatabase(location)->Transact(
                        [](online::ISqlSession& session) { session.Query("ANALYZE levels"); });
                }
                std::fprintf(stderr, "  in %.1f s\n",
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
                collections.push_back({database, size, std::move(store)});
            }
        }
        for (Collection& collection : collections) {
            for (const Case& listing : cases) {
                ListQuery deep = listing.query;
                // Paging to the deep page happens here, outside the timed loops.
                const int deepPage = DeepQuery(*collection.store, deep);
                for (const auto& [pageName, pageQuery] : {std::pair{"first", listing.query}, std::pair{"deep", deep}}) {
                    const std::string name =
                        fmt::format("{}/{}/{}/{}", collection.database, collection.size, listing.name, pageName);
                    SqlStore* store = collection.store.get();
                    // The body runs after this loop has ended, so it holds its own copies of query
                    // and page name. The store pointer stays valid because collections is cleared
                    // only after the run.
                    benchmark::RegisterBenchmark(
                        name.c_str(),
                        [store, query = pageQuery, deepPage, page = std::string(pageName)](benchmark::State& state) {
                            size_t levels = 0;
                            for (auto _ : state) {
                                levels = store->ListLevels(query).size();
                                benchmark::DoNotOptimize(levels);
                            }
                            state.counters["levels"] = static_cast<double>(levels);
                            state.counters["page"] = page == "first" ? 1 : deepPage;
                            state.counters["requests/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                                              benchmark::Counter::kIsRate);
                        })
                        ->Unit(benchmark::kMicrosecond)
                        ->UseRealTime()
                        ->MinTime(0.3);
                }
            }
        }
        // The newest listing's first page of the largest SQLite collection once more, through a server on loopback:
        // what HTTP, JSON and a connection per request add, and how many requests one server answers.
        Collection& served = collections[sizes.size() - 1];
        online::ServerOptions options;
        // Port 0 lets the system pick a free port, so the URL is asked for only after Start.
        options.port = 0;
        options.accessLog = false;
        server = std::make_unique<online::BackendServer>(*served.store, options);
        server->Start();
        client = std::make_unique<online::HttpBackend>(server->Url());
        // The library runs the body in that many threads at once, all sharing one client, and adds
        // up their counters, so requests/s is the server's total. It also appends the thread count
        // to the printed name, which keeps the two apart.
        for (const int threads : {1, 8}) {
            const std::string name = fmt::format("{}/{}/newest/first/through-server", served.database, served.size);
            benchmark::RegisterBenchmark(
                name.c_str(),
                [backend = client.get(), query = cases.front().query](benchmark::State& state) {
                    for (auto _ : state) {
                        benchmark::DoNotOptimize(backend->ListLevels(query).size());
                    }
                    state.counters["requests/s"] =
                        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
                })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->MinTime(0.3)
                ->Threads(threads);
        }
    } catch (const std::exception& error) {
        std::cerr << "lunavessa-bench-listings: " << error.what() << "\n";
        std::filesystem::remove_all(folder);
        return 1;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (sizes.size() >= 2) {
        reporter.PrintRatios(databases, cases, sizes.front(), sizes.back());
    }
    benchmark::Shutdown();
    // Goes backwards through the dependencies: the client talks to the server, the server uses a
    // store of a collection, and the SQLite stores have their files in the folder.
    client.reset();
    server.reset();
    collections.clear();
    std::filesystem::remove_all(folder);
    return 0;
}
