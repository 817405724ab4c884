// The level designer's bench: plays every level the ways a player might and draws them on contact sheets.

#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "level_trials.h"

namespace {

using lv::levels::Trial;
using lv::levels::TrialOutcome;

/// One game to play: a level, a trial and the run's seed.
struct Task {
    size_t level = 0;
    Trial trial = Trial::Hint;
    uint64_t seed = 0;
};

/// What the trials must reach over all levels, as shares of the runs; `atLeast` false means at most.
struct Target {
    Trial trial;
    double share;
    bool atLeast;
};
constexpr Target kTargets[] = {
    {Trial::Hint, 0.99, true},  {Trial::Hard, 0.99, true},  {Trial::Wobble, 0.9, true},
    {Trial::Idle, 0.02, false}, {Trial::Ring, 0.33, false},
};
/// No single level may fall under this share of won runs for the solution line, in either mode.
constexpr double kLeastPerLevel = 0.9;

/// A run counts for its trial: the traced solution and the ring by a win with three stars, the others by any win.
bool Counts(Trial trial, const TrialOutcome& outcome) {
    bool threeStars = trial == Trial::Hint || trial == Trial::Ring;
    return outcome.won && (!threeStars || outcome.stars == 3);
}

/// Plays the tasks on `jobs` processes, each taking every jobs-th task, and gathers the outcomes in task order.
std::vector<TrialOutcome> PlayAll(const std::vector<std::string>& levels, const std::vector<Task>& tasks, int jobs) {
    std::vector<TrialOutcome> outcomes(tasks.size());
    std::vector<std::pair<pid_t, int>> workers;
    for (int job = 0; job < jobs; ++job) {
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
            for (size_t i = static_cast<size_t>(job); i < tasks.size(); i += static_cast<size_t>(jobs)) {
                const auto& task = tasks[i];
                auto outcome = lv::levels::PlayTrial(levels[task.level], task.trial, task.seed);
                std::string problem = outcome.problem;
                for (char& c : problem) {
                    c = c == '\n' ? ' ' : c;
                }
                std::fprintf(out, "%zu %d %d %s\n", i, outcome.won ? 1 : 0, outcome.stars, problem.c_str());
                std::fflush(out);
            }
            std::fclose(out);
            std::_Exit(0);
        }
        ::close(pipeEnds[1]);
        workers.emplace_back(pid, pipeEnds[0]);
    }
    size_t done = 0;
    for (auto [pid, fd] : workers) {
        FILE* in = ::fdopen(fd, "r");
        char line[4096];
        while (std::fgets(line, sizeof line, in) != nullptr) {
            size_t index = 0;
            int won = 0;
            int stars = 0;
            int used = 0;
            if (std::sscanf(line, "%zu %d %d %n", &index, &won, &stars, &used) < 3 || index >= tasks.size()) {
                continue;
            }
            std::string problem(line + used);
            if (!problem.empty() && problem.back() == '\n') {
                problem.pop_back();
            }
            outcomes[index] = {won != 0, stars, problem};
            std::fprintf(stderr, "\r%zu of %zu games", ++done, tasks.size());
        }
        std::fclose(in);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error("a worker ended abnormally");
        }
    }
    std::fprintf(stderr, "\n");
    if (done != tasks.size()) {
        throw std::runtime_error("only " + std::to_string(done) + " of " + std::to_string(tasks.size()) +
                                 " games came back");
    }
    return outcomes;
}

int Check(const std::vector<std::string>& names, uint64_t seed, int runs, int jobs) {
    auto levels = lv::levels::FindLevels(names);
    std::vector<Task> tasks;
    for (size_t level = 0; level < levels.size(); ++level) {
        for (Trial trial : lv::levels::kTrials) {
            for (int run = 0; run < runs; ++run) {
                tasks.push_back({level, trial, seed + static_cast<uint64_t>(run)});
            }
        }
    }
    if (jobs <= 0) {
        jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    jobs = std::min<int>(jobs, static_cast<int>(tasks.size()));
    auto outcomes = PlayAll(levels, tasks, jobs);

    std::map<Trial, int> counted;
    bool levelUnder = false;
    for (size_t level = 0; level < levels.size(); ++level) {
        std::ostringstream shortfall;
        for (size_t t = 0; t < std::size(lv::levels::kTrials); ++t) {
            Trial trial = lv::levels::kTrials[t];
            int count = 0;
            std::string problem;
            for (int run = 0; run < runs; ++run) {
                const auto& outcome = outcomes[(level * std::size(lv::levels::kTrials) + t) * runs + run];
                count += Counts(trial, outcome) ? 1 : 0;
                if (problem.empty() && !outcome.problem.empty()) {
                    problem = outcome.problem;
                }
            }
            counted[trial] += count;
            bool solution = trial == Trial::Hint || trial == Trial::Hard || trial == Trial::Wobble;
            bool short_ = solution ? count < runs : trial == Trial::Idle ? count > 0 : count == runs;
            if (short_ || !problem.empty()) {
                shortfall << "  " << lv::levels::TrialName(trial) << " " << count << "/" << runs;
                if (!problem.empty()) {
                    shortfall << " (" << problem << ")";
                }
            }
            if ((trial == Trial::Hint || trial == Trial::Hard) && count < kLeastPerLevel * runs) {
                levelUnder = true;
            }
        }
        if (!shortfall.str().empty()) {
            std::cout << levels[level].substr(7) << ":" << shortfall.str() << "\n";
        }
    }
    double games = static_cast<double>(levels.size()) * runs;
    bool met = !levelUnder;
    std::cout << "{\"levels\": " << levels.size();
    for (const auto& target : kTargets) {
        double share = counted[target.trial] / games;
        met = met && (target.atLeast ? share >= target.share : share <= target.share);
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", share);
        std::cout << ", \"" << lv::levels::TrialName(target.trial) << "\": " << text;
    }
    std::cout << "}" << std::endl;
    return met ? 0 : 1;
}

int Film(const std::string& out, const std::string& key, const std::string& trialName, uint64_t seed) {
    auto levels = lv::levels::FindLevels({key});
    for (Trial trial : lv::levels::kTrials) {
        if (lv::levels::TrialName(trial) == trialName) {
            auto outcome = lv::levels::PlayTrial(levels.front(), trial, seed, out);
            std::cout << (outcome.won ? "won with " + std::to_string(outcome.stars) + " stars" : std::string("lost"))
                      << (outcome.problem.empty() ? "" : " (" + outcome.problem + ")") << "\n";
            return 0;
        }
    }
    throw std::runtime_error("no trial " + trialName);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the game's levels the ways a player might, and draws them on contact sheets."};
    app.require_subcommand(1);

    auto* check = app.add_subcommand("check", "Play each level K times from seed N and report what falls short");
    uint64_t seed = 1;
    int runs = 1;
    int jobs = 0;
    std::vector<std::string> checkKeys;
    check->add_option("--seed", seed, "Seed of the first run (default 1)")->type_name("N");
    check->add_option("--runs", runs, "Runs of each trial (default 1)")->type_name("K")->check(CLI::PositiveNumber);
    check->add_option("--jobs", jobs, "Games played at once (default: one per core)")->type_name("J");
    check->add_option("KEY", checkKeys, "Levels such as Normal/5 (default: all)");

    auto* sheet = app.add_subcommand("sheet", "Draw the levels with their solution lines on one picture");
    std::string out;
    std::vector<std::string> sheetKeys;
    sheet->add_option("OUT", out, "The PNG file to write")->required();
    sheet->add_option("KEY", sheetKeys, "Levels such as Normal/5 (default: all)");

    auto* film =
        app.add_subcommand("film", "Play one trial of one level and draw the game after the stroke as a strip");
    std::string filmOut;
    std::string filmKey;
    std::string filmTrial = "hint";
    uint64_t filmSeed = 1;
    film->add_option("OUT", filmOut, "The PNG file to write")->required();
    film->add_option("KEY", filmKey, "The level, such as Normal/5")->required();
    film->add_option("--trial", filmTrial, "hint, hard, wobble, idle or ring (default hint)");
    film->add_option("--seed", filmSeed, "Seed of the run (default 1)")->type_name("N");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    try {
        if (*check) {
            return Check(checkKeys, seed, runs, jobs);
        }
        if (*film) {
            return Film(filmOut, filmKey, filmTrial, filmSeed);
        }
        lv::levels::DrawContactSheet(lv::levels::FindLevels(sheetKeys), out);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lunavessa-levels: %s\n", e.what());
        return 2;
    }
}
