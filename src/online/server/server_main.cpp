// lunavessa-server: serves the level collection, the cloud store and the remote values over HTTP or HTTPS, from
// a SQLite file or a PostgreSQL database.

#include <pthread.h>
#include <CLI/CLI.hpp>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

#include "online/backend_server.h"
#include "online/sql_database.h"
#include "online/sql_store.h"
#include "online/store_config.h"

namespace {

// Shared by the default of `--database` and its help text, so the two cannot drift apart.
constexpr const char* kDefaultDatabase = "lunavessa-server.sqlite";

/// Splits `HOST:PORT` (an IPv6 host in brackets); false when it is not of that form.
bool ParseListen(const std::string& text, std::string& host, int& port) {
    // The last colon parts host from port, so the colons of an IPv6 host stay with the host:
    // `[::1]:8750` gives `::1` and 8750. A missing host or port is refused here, which also keeps
    // `front()` and `stoi` below from meeting empty text.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        return false;
    }
    host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    const std::string digits = text.substr(colon + 1);
    // At most five characters, all digits, so `stoi` can neither throw nor overflow. `70000` still
    // passes here and fails the 65535 test at the end.
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    port = std::stoi(digits);
    return !host.empty() && port <= 65535;
}

int Serve(online::ServerOptions options, const std::string& database, const std::string& configFile) {
    online::StoreConfig config = configFile.empty() ? online::StoreConfig{} : online::StoreConfig::Load(configFile);
    online::SqlStore store(online::OpenSqlDatabase(database), std::move(config));

    // SIGINT and SIGTERM wait for the watcher below; every thread made from here on inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This must come before the server and the watcher are made: a thread that left the signals
    // unblocked could receive one, and its default action would end the process without `Stop()`.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    online::BackendServer server(store, std::move(options));
    // `sigwait` takes the signal in an ordinary thread, so `Stop()` may lock and allocate, which a
    // signal handler may not.
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    std::printf("lunavessa-server: listening on %s\n", server.Url().c_str());
    // `Run` blocks, and stdout into a pipe or a file is buffered, so without the flush the line
    // could stay unseen while the server runs.
    std::fflush(stdout);
    server.Run();
    // Ended without a signal: wake the watcher so that it can be joined.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"lunavessa-server: shares Lunavessa's published levels, cloud copies and remote values."};
    std::string listen = "127.0.0.1:8750";
    std::string database = kDefaultDatabase;
    std::string configFile;
    online::ServerOptions options;
    bool showVersion = false;
    app.add_option("--listen", listen, "Address to serve on; port 0 takes any free port (default 127.0.0.1:8750)")
        ->type_name("HOST:PORT");
    app.add_option("--database", database,
                   std::string("A SQLite file, made when missing, or a postgresql:// URL (default ") +
                       kDefaultDatabase + " in the working folder)")
        ->type_name("FILE|URL");
    app.add_option("--config", configFile, "JSON file of remote values and admin user ids")->type_name("FILE");
    auto* cert =
        app.add_option("--tls-cert", options.certificateFile, "PEM certificate: serve HTTPS")->type_name("FILE");
    auto* key = app.add_option("--tls-key", options.keyFile, "PEM private key of the certificate")->type_name("FILE");
    // Each option needs the other, so one TLS file without its partner is a parse error.
    cert->needs(key);
    key->needs(cert);
    app.add_flag("--version", showVersion, "Print the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports `--help` as a `ParseError` too; `exit` prints the help or the error and
        // returns the matching code, 0 for help.
        return app.exit(e);
    }
    if (showVersion) {
        std::printf("lunavessa-server %s\n", LV_SERVER_VERSION);
        return 0;
    }
    if (!ParseListen(listen, options.host, options.port)) {
        std::fprintf(stderr, "lunavessa-server: --listen takes HOST:PORT, for example 127.0.0.1:8750\n");
        return 2;
    }
    // Failures to open, start or run end with code 1; a malformed `--listen` has ended with 2
    // above.
    try {
        return Serve(std::move(options), database, configFile);
    } catch (const std::exception& e) {
        // One line, though a database driver's message may run over several.
        std::string message = e.what();
        // `isspace` is undefined for negative values, hence the cast. Trimming the end first means
        // that each line break found below has text after it.
        while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())) != 0) {
            message.pop_back();
        }
        // Each line break and the blanks after it become one space: `a`, a line break, two spaces
        // and `b` give `a b`.
        for (size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at)) {
            const size_t end = message.find_first_not_of(" \t\n", at);
            message.replace(at, end == std::string::npos ? std::string::npos : end - at, " ");
        }
        std::fprintf(stderr, "lunavessa-server: %s\n", message.c_str());
        return 1;
    }
}
