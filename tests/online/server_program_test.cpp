// The real `lunavessa-server` program, run as a child process on a SQLite file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "online/device_token.h"
#include "online/http_backend.h"
#include "support/temp_folder.h"

// POSIX leaves this declaration to the program; it hands the test's own environment to the child.
extern char** environ;

namespace online {
namespace {

using namespace std::chrono_literals;

/// One run of the server program; killed with SIGKILL when the object goes, if it still runs.
class ServerProcess {
public:
    // Returns once the child has printed its address, so Url() can be used at once. Throws if the
    // child cannot be started or does not announce itself.
    explicit ServerProcess(const std::string& database) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> arguments = {LV_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--database", database};
        std::vector<char*> argv;
        // argv points into the strings of arguments, so that vector must stay unchanged until the
        // spawn. The list has to end with a null pointer.
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&_pid, LV_SERVER_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end. Otherwise a child that dies early would not
        // produce an end of file, and ReadUrl would sit out its timeout.
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            throw std::runtime_error("cannot start " LV_SERVER_PROGRAM);
        }
        _url = ReadUrl(out[0]);
        close(out[0]);
    }
    ~ServerProcess() { Kill(); }

    [[nodiscard]] const std::string& Url() const { return _url; }

    void Kill() {
        // After the first call _pid is -1, so the destructor does nothing more. The test is
        // essential, since kill with -1 would signal every process the user may signal.
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            // Waiting reaps the child, so it is really gone before another server opens the same
            // database.
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

    /// Asks it to end and yields its exit status.
    int Terminate() {
        // Expects a child that has not been waited for yet; unlike Kill, it does not test _pid.
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        // A death by signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives 137. A
        // plain exit with status 0 therefore cannot be confused with it.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    /// The address from the line "lunavessa-server: listening on URL".
    static std::string ReadUrl(int fd) {
        std::string line;
        char c = 0;
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        // Stops at the newline, at end of file or after 20 seconds without a byte. Whatever was
        // gathered is then checked against the prefix, so an empty line throws too.
        while (poll(&ready, 1, 20'000) == 1 && read(fd, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        const std::string prefix = "lunavessa-server: listening on ";
        if (!line.starts_with(prefix)) {
            throw std::runtime_error("the server did not say where it listens: " + line);
        }
        return line.substr(prefix.size());
    }

    pid_t _pid = -1;
    std::string _url;
};

// Attempts are counted before the call and likes after it returns, so the stored number must lie
// between the two, both included.
struct Acknowledged {
    std::mutex mutex;
    std::map<std::string, int> likes;     // level id to the likes whose call returned
    std::map<std::string, int> attempts;  // level id to the likes asked for
};

/// One player publishing levels and liking them as fast as the server lets it, until a call fails.
void Play(IBackend& backend, const std::string& token, int player, Acknowledged& acknowledged) {
    std::mt19937 random(static_cast<unsigned>(player));
    std::vector<std::string> mine;
    for (int n = 0;; ++n) {
        try {
            // The first step has to publish, as there is nothing to like yet; later about one step
            // in three does.
            if (mine.empty() || random() % 3 == 0) {
                const std::string id = backend.PublishLevel(
                    token, {.name = "p" + std::to_string(player) + "-" + std::to_string(n), .data = {1}, .image = {}});
                std::lock_guard lock(acknowledged.mutex);
                // Creates the entry with zero, so a level without likes is still checked for being
                // present.
                acknowledged.likes[id];
                acknowledged.attempts[id];
                mine.push_back(id);
            } else {
                const std::string& id = mine[random() % mine.size()];
                {
                    // The lock covers the count alone and is released before the network call;
                    // otherwise the players would take turns instead of loading the server
                    // together.
                    std::lock_guard lock(acknowledged.mutex);
                    ++acknowledged.attempts[id];
                }
                backend.ChangeCounter(token, id, Counter::Likes, 1);
                std::lock_guard lock(acknowledged.mutex);
                ++acknowledged.likes[id];
            }
        } catch (const BackendError&) {
            // The killed server ends the loop this way. A like under way at that moment stays
            // counted in attempts alone, as it may or may not have been stored.
            return;
        }
    }
}

TEST(ServerProgramTest, AServerKilledUnderLoadKeepsEveryWriteItAcknowledged) {
    lv::test::TempFolder folder("server-kill");
    const std::string database = (folder.Path() / "levels.sqlite").string();
    constexpr int kPlayers = 6;
    std::vector<std::string> tokens;
    for (int i = 0; i < kPlayers; ++i) {
        tokens.push_back(DeviceToken::Generate());
    }
    Acknowledged acknowledged;
    std::mt19937 random(std::random_device{}());

    // The second round starts on the file the first kill left behind. Adding kPlayers * round
    // gives seeds 0 to 5 and then 6 to 11, so names and choices differ.
    for (int round = 0; round < 2; ++round) {
        ServerProcess server(database);
        HttpBackend backend(server.Url());
        for (const std::string& token : tokens) {
            backend.SignIn(token);
        }
        std::vector<std::thread> players;
        for (int i = 0; i < kPlayers; ++i) {
            players.emplace_back([&, i] { Play(backend, tokens[i], i + kPlayers * round, acknowledged); });
        }
        // Between 150 and 549 ms, so the kill hits a different point of the work from run to run.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 400));
        server.Kill();
        for (std::thread& player : players) {
            player.join();
        }
    }

    ServerProcess server(database);
    HttpBackend backend(server.Url());
    std::map<std::string, int64_t> stored;
    ListQuery query;
    query.limit = Limits::kMaxPageSize;
    // Reads page after page, each starting behind the last level of the one before, until an empty
    // page shows the end.
    for (;;) {
        const auto page = backend.ListLevels(query);
        if (page.empty()) {
            break;
        }
        for (const LevelRecord& level : page) {
            stored[level.id] = level.likes;
        }
        query.after = ListCursor::After(page.back(), query.listing);
    }
    int totalLikes = 0;
    for (const auto& [id, count] : acknowledged.likes) {
        totalLikes += count;
    }
    ASSERT_GT(acknowledged.likes.size(), 0u) << "the load never got going";
    ASSERT_GT(totalLikes, 0) << "nobody liked anything before the kill";
    for (const auto& [id, likes] : acknowledged.likes) {
        ASSERT_TRUE(stored.contains(id)) << "acknowledged level " << id << " is lost";
        EXPECT_GE(stored[id], likes) << "level " << id << " lost acknowledged likes";
        EXPECT_LE(stored[id], acknowledged.attempts[id]) << "level " << id << " has likes nobody asked for";
    }
    EXPECT_EQ(server.Terminate(), 0) << "SIGTERM should end the server cleanly";
}

}  // namespace
}  // namespace online
