// The level designer's bench: plays every level the ways a player might and draws them on contact sheets.

#include <CLI/CLI.hpp>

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
#include "maker/maker.h"
#include "workers.h"

namespace {

using lv::levels::Trial;
using lv::levels::TrialOutcome;

/// One game to play: a level, a trial and the run's seed.
struct Task {
    // An index into the level list the tasks were built from; PlayAll must be given that same
    // list.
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
// Each share pools the runs of every level: with 100 levels at 2 runs, Hint must count in at least
// 198 of 200 games and Idle in at most 4.
constexpr Target kTargets[] = {
    {Trial::Hint, 0.99, true},  {Trial::Hard, 0.99, true},  {Trial::Wobble, 0.9, true},
    {Trial::Idle, 0.02, false}, {Trial::Ring, 0.33, false},
};
/// No single level may fall under this share of won runs for the solution line, in either mode.
constexpr double kLeastPerLevel = 0.9;

/// A run counts for its trial: the traced solution and the ring by a win with three stars, the others by any win.
bool Counts(Trial trial, const TrialOutcome& outcome) {
    // For Idle and Ring a counted run speaks against the level, as their targets are upper bounds.
    bool threeStars = trial == Trial::Hint || trial == Trial::Ring;
    return outcome.won && (!threeStars || outcome.stars == 3);
}

/// Plays the tasks on `jobs` processes and gathers the outcomes in task order.
std::vector<TrialOutcome> PlayAll(const std::vector<std::string>& levels, const std::vector<Task>& tasks, int jobs) {
    // A task whose line does not parse keeps the default outcome: lost, no stars, no problem.
    std::vector<TrialOutcome> outcomes(tasks.size());
    size_t done = 0;
    // Outcomes travel as one line of text: the first callback writes it and the second reads it
    // back, so the two formats must change together.
    lv::levels::RunOnWorkers(
        tasks.size(), jobs,
        [&](size_t i) {
            const auto& task = tasks[i];
            auto outcome = lv::levels::PlayTrial(levels[task.level], task.trial, task.seed);
            // The problem goes last because it may hold spaces; without one, a three-star win
            // gives "1 3 ".
            return std::to_string(outcome.won ? 1 : 0) + " " + std::to_string(outcome.stars) + " " + outcome.problem;
        },
        [&](size_t i, const std::string& line) {
            int won = 0;
            int stars = 0;
            int used = 0;
            // %n adds nothing to sscanf's result, so 2 means both numbers were read. It stores the
            // offset after the blank: for "0 0 no end" that is 4, where the problem text begins.
            if (std::sscanf(line.c_str(), "%d %d %n", &won, &stars, &used) >= 2) {
                outcomes[i] = {won != 0, stars, line.substr(static_cast<size_t>(used))};
            }
            std::fprintf(stderr, "\r%zu of %zu games", ++done, tasks.size());
        });
    std::fprintf(stderr, "\n");
    return outcomes;
}

// Plays each level, trial and run, prints one line per level that falls short and a closing JSON
// line of shares, and returns 0 when the targets are met, else 1.
int Check(const std::vector<std::string>& names, uint64_t seed, int runs, int jobs) {
    auto levels = lv::levels::FindLevels(names);
    std::vector<Task> tasks;
    for (size_t level = 0; level < levels.size(); ++level) {
        for (Trial trial : lv::levels::kTrials) {
            for (int run = 0; run < runs; ++run) {
                // Every level and trial gets the same seeds: seed 10 with 3 runs means 10, 11 and
                // 12. The index into the outcomes below relies on this nesting order.
                tasks.push_back({level, trial, seed + static_cast<uint64_t>(run)});
            }
        }
    }
    if (jobs <= 0) {
        jobs = lv::levels::DefaultJobs();
    }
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
                // Undoes the nesting of the task loops: with 5 trials and 2 runs, level 1, Wobble
                // (t = 2), run 1 is at (1 * 5 + 2) * 2 + 1 = 15.
                const auto& outcome = outcomes[(level * std::size(lv::levels::kTrials) + t) * runs + run];
                count += Counts(trial, outcome) ? 1 : 0;
                if (problem.empty() && !outcome.problem.empty()) {
                    problem = outcome.problem;
                }
            }
            counted[trial] += count;
            bool solution = trial == Trial::Hint || trial == Trial::Hard || trial == Trial::Wobble;
            // Stricter than the targets, and only for the printout: a solution trial is listed for
            // a single miss, Idle for a single win, Ring only when every run earned three stars.
            bool short_ = solution ? count < runs : trial == Trial::Idle ? count > 0 : count == runs;
            if (short_ || !problem.empty()) {
                shortfall << "  " << lv::levels::TrialName(trial) << " " << count << "/" << runs;
                if (!problem.empty()) {
                    shortfall << " (" << problem << ")";
                }
            }
            // This one does affect the exit code. At 10 runs, 9 pass and 8 fail; below 10 runs a
            // single miss is enough. Wobble is held only to its overall share.
            if ((trial == Trial::Hint || trial == Trial::Hard) && count < kLeastPerLevel * runs) {
                levelUnder = true;
            }
        }
        if (!shortfall.str().empty()) {
            // Drops the 7 characters of "levels/", which the keys must therefore start with.
            std::cout << levels[level].substr(7) << ":" << shortfall.str() << "\n";
        }
    }
    double games = static_cast<double>(levels.size()) * runs;
    bool met = !levelUnder;
    std::cout << "{\"levels\": " << levels.size();
    for (const auto& target : kTargets) {
        double share = counted[target.trial] / games;
        // Compares the unrounded share, so 0.9896 is printed as 0.990 and still misses 0.99.
        met = met && (target.atLeast ? share >= target.share : share <= target.share);
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", share);
        std::cout << ", \"" << lv::levels::TrialName(target.trial) << "\": " << text;
    }
    std::cout << "}" << std::endl;
    return met ? 0 : 1;
}

// Returns 0 whether the game is won or lost; only an exception makes the command fail.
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
    // Reached only when no trial bears the name; main turns it into a message and exit code 2.
    throw std::runtime_error("no trial " + trialName);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the game's levels the ways a player might, and draws them on contact sheets."};
    // Exactly one subcommand must be given, which lets the last branch below stand for sheet
    // without a test.
    app.require_subcommand(1);

    auto* check = app.add_subcommand("check", "Play each level K times from seed N and report what falls short");
    uint64_t seed = 1;
    int runs = 1;
    int jobs = 0;
    std::vector<std::string> checkKeys;
    check->add_option("--seed", seed, "Seed of the first run (default 1)")->type_name("N");
    // Check divides by the number of runs, so zero must be refused here.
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

    auto* make = app.add_subcommand("make", "Write the made levels again, each the first candidate that passes");
    std::vector<std::string> makeKeys;
    int makeJobs = 0;
    make->add_option("--jobs", makeJobs, "Levels made at once (default: one per core)")->type_name("J");
    std::string makeOnly;
    make->add_option("--only", makeOnly, "Make them all from this one family, to try it out")->type_name("FAMILY");
    bool makeVerify = false;
    make->add_flag("--verify", makeVerify, "Only tell whether each level stands as the maker would write it");
    make->add_option("KEY", makeKeys, "Levels such as Normal/30 (default: all that are made)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives as a ParseError; exit prints the text and gives the
        // matching code.
        return app.exit(e);
    }
    try {
        if (*check) {
            return Check(checkKeys, seed, runs, jobs);
        }
        if (*make) {
            return lv::levels::maker::Make(makeKeys, makeJobs > 0 ? makeJobs : lv::levels::DefaultJobs(), makeOnly,
                                           makeVerify);
        }
        if (*film) {
            return Film(filmOut, filmKey, filmTrial, filmSeed);
        }
        lv::levels::DrawContactSheet(lv::levels::FindLevels(sheetKeys), out);
        return 0;
    } catch (const std::exception& e) {
        // Code 2 keeps a failure to run apart from the 1 that Check returns for missed targets.
        std::fprintf(stderr, "lunavessa-levels: %s\n", e.what());
        return 2;
    }
}
