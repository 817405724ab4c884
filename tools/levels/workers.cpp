/*
 * Forks workers that each take a fixed share of the pieces and send one numbered line per piece
 * down a pipe of their own. The parent drains the pipes one worker after another, hands each line
 * to `done` and reaps that worker before the next. A crash or a missing line is raised only after
 * that, when `done` may already have run for many pieces.
 */
#include "workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace lv::levels {

void RunOnWorkers(size_t count, int jobs, const std::function<std::string(size_t)>& work,
                  const std::function<void(size_t, const std::string&)>& done) {
    // No more workers than pieces; a count of 0 starts none and returns quietly.
    jobs = std::max(1, std::min(jobs, static_cast<int>(count)));
    std::vector<std::pair<pid_t, int>> workers;
    for (int job = 0; job < jobs && count > 0; ++job) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
        }
        pid_t pid = ::fork();
        if (pid < 0) {
            throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
        }
        if (pid == 0) {
            // The games' own log lines would drown the report.
            ::close(pipeEnds[0]);
            ::setenv("ALSOFT_DRIVERS", "null", 0);  // no sound card is wanted, nor looked for
            FILE* nowhere = std::fopen("/dev/null", "w");
            if (nowhere != nullptr) {
                ::dup2(::fileno(nowhere), STDOUT_FILENO);
                ::dup2(::fileno(nowhere), STDERR_FILENO);
            }
            FILE* out = ::fdopen(pipeEnds[1], "w");
            // With 3 jobs and 8 pieces, worker 1 does 1, 4 and 7.
            for (size_t i = static_cast<size_t>(job); i < count; i += static_cast<size_t>(jobs)) {
                std::string line = work(i);
                // A newline ends a record, so none may remain inside one.
                std::replace(line.begin(), line.end(), '\n', ' ');
                std::fprintf(out, "%zu %s\n", i, line.c_str());
                // Flushed per piece, so finished lines survive a later crash.
                std::fflush(out);
            }
            std::fclose(out);
            std::_Exit(0);
        }
        ::close(pipeEnds[1]);
        workers.emplace_back(pid, pipeEnds[0]);
    }
    size_t received = 0;
    bool abnormal = false;
    // Lines come grouped by worker: 2 jobs and 4 pieces give 0, 2, 1, 3.
    for (auto [pid, fd] : workers) {
        FILE* in = ::fdopen(fd, "r");
        std::string line;
        for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
            // A last line cut off before its newline is dropped.
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            size_t index = 0;
            int used = 0;
            if (std::sscanf(line.c_str(), "%zu %n", &index, &used) >= 1 && index < count) {
                done(index, line.substr(static_cast<size_t>(used)));
                ++received;
            }
            line.clear();
        }
        std::fclose(in);
        int status = 0;
        ::waitpid(pid, &status, 0);
        abnormal = abnormal || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (abnormal) {
        throw std::runtime_error("a worker ended abnormally");
    }
    if (received != count) {
        throw std::runtime_error("only " + std::to_string(received) + " of " + std::to_string(count) +
                                 " pieces of work came back");
    }
}

int DefaultJobs() {
    // hardware_concurrency may return 0 when the number is unknown.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace lv::levels
