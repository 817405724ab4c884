/*
 * Makes level files by generating and testing: a schedule gives each level number a family and a
 * difficulty, the family designs a candidate from a seed, and the candidate is written to its
 * place and played through a list of trials until one passes them all. `Make` drives this over
 * workers, tallies the results by family and then refreshes the list of levels that hold
 * collectibles. Seeds depend only on roadmap, number and attempt, and ties in the schedule are
 * settled by a hash, which lets a verifying run make a level again and compare it with the file on
 * disk.
 */
#include "maker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>

#include "../level_trials.h"
#include "../workers.h"
#include "engine/content/content.h"

namespace lv::levels::maker {

namespace {

/// Candidates tried for one level before the maker gives up on it.
constexpr int kAttempts = 40;
/// Every how many levels one is a breather, and by how much gentler it is.
constexpr int kBreatherEvery = 6;
constexpr float kBreather = 0.35f;

/// What a candidate must do to be kept, in the order tried, cheapest refusals first. The seeds are the maker's
/// own: the level check plays others.
struct Demand {
    Trial trial;
    uint64_t seed;
};
// A candidate has to meet every demand, and trying stops at the first one it misses. As long as a
// trial repeats itself for the same level and seed, the order affects the time spent and the
// reason reported, not which candidate is kept.
constexpr Demand kDemands[] = {{Trial::Hint, 101}, {Trial::Idle, 101},   {Trial::Hard, 101},   {Trial::Wobble, 101},
                               {Trial::Ring, 101}, {Trial::Idle, 102},   {Trial::Hint, 102},   {Trial::Idle, 103},
                               {Trial::Hint, 103}, {Trial::Wobble, 102}, {Trial::Hard, 102},   {Trial::Idle, 104},
                               {Trial::Hint, 104}, {Trial::Hint, 105},   {Trial::Wobble, 103}, {Trial::Hard, 103},
                               {Trial::Idle, 105}, {Trial::Hint, 106},   {Trial::Wobble, 104}, {Trial::Hint, 107},
                               {Trial::Hard, 104}, {Trial::Idle, 106},   {Trial::Hint, 108},   {Trial::Ring, 102}};

/// Whether a game of a trial went as a good level needs: the solution wins (traced, with three stars), the idle
/// stroke loses and the ring earns less than three stars.
bool AsNeeded(Trial trial, const TrialOutcome& outcome) {
    // A reported problem refuses the candidate whatever the result, even an idle stroke that lost
    // as it should.
    if (!outcome.problem.empty()) {
        return false;
    }
    switch (trial) {
        case Trial::Hint:
            return outcome.won && outcome.stars == 3;
        case Trial::Hard:
        case Trial::Wobble:
            return outcome.won;
        case Trial::Idle:
            return !outcome.won;
        case Trial::Ring:
            return !outcome.won || outcome.stars < 3;
    }
    return false;
}

// Scrambles all 64 bits. Each step can be undone, so two different inputs never give the same
// output; zero stays zero.
uint64_t Mix(uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    return value ^ (value >> 33);
}

// Works byte by byte in the manner of FNV-1a, with `seed` folded into the starting value, and
// finishes with `Mix`, so that close names and seeds end far apart. It is written out here because
// `std::hash` may differ between standard libraries.
uint64_t Hash(std::string_view text, uint64_t seed = 0) {
    uint64_t hash = 0xCBF29CE484222325ull ^ seed;
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where `char` is signed, and the
        // hash would vary with the platform.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return Mix(hash);
}

std::filesystem::path LevelFile(const Assignment& assignment) {
    return eng::Content::FindRoot() / "levels" / assignment.roadmap / (std::to_string(assignment.number) + ".json");
}

// Binary mode gives the exact bytes, which `VerifyLevel` compares and writes back. A file that
// cannot be opened gives no value, which is different from an empty file.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Makes one level: writes candidates in turn until one passes. Returns the number of candidates written and, when
/// none passed, why the last one failed.
std::pair<int, std::string> MakeLevel(const Assignment& assignment) {
    auto file = LevelFile(assignment);
    // Names the same level as `LevelFile` does, without the root and the `.json` ending; the two
    // must stay in step, as candidates are written by path and played by key.
    std::string key = "levels/" + assignment.roadmap + "/" + std::to_string(assignment.number);
    std::string failure;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Each attempt starts from its own seed, so a candidate does not depend on how much chance
        // the earlier ones used up.
        Rng rng(CandidateSeed(assignment, attempt));
        LevelPlan plan = assignment.family->design({assignment.world, assignment.difficulty}, rng);
        if (assignment.keepsake != nullptr) {
            // Comes before `Decorate`, which then keeps the props clear of the collectible as of
            // any other object.
            PlaceKeepsake(plan, *assignment.keepsake);
        }
        plan.Decorate(rng);
        {
            // The candidate replaces whatever stood at this path. The surrounding block ends the
            // stream's life, so the text is flushed and the file closed before the first trial.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << WriteLevel(plan, assignment.number);
        }
        failure.clear();
        for (const auto& demand : kDemands) {
            auto outcome = PlayTrial(key, demand.trial, demand.seed);
            if (!AsNeeded(demand.trial, outcome)) {
                // The reason reads like "... on seed 101: won with 2 stars", with the trial's name
                // in front and any problem in brackets behind.
                failure = std::string(TrialName(demand.trial)) + " on seed " + std::to_string(demand.seed) + ": " +
                          (outcome.won ? "won with " + std::to_string(outcome.stars) + " stars" : "lost") +
                          (outcome.problem.empty() ? "" : " (" + outcome.problem + ")");
                break;
            }
        }
        if (failure.empty()) {
            // The passing candidate is already on disk and stays there. When the third one passes,
            // `attempt` is 2 and the count returned is 3.
            return {attempt + 1, {}};
        }
    }
    std::error_code ignored;
    // After the last refusal no file is left, not even the one that was there before. The
    // `error_code` form reports an error instead of throwing it.
    std::filesystem::remove(file, ignored);
    return {kAttempts, failure};
}

/// Makes one level as `MakeLevel` does, then puts back the file that was there, and tells whether the two differ.
std::pair<int, std::string> VerifyLevel(const Assignment& assignment) {
    auto file = LevelFile(assignment);
    // Has to be read first, because `MakeLevel` overwrites or removes the file.
    auto shipped = ReadFile(file);
    auto made = MakeLevel(assignment);
    auto written = ReadFile(file);
    if (shipped) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << *shipped;
    } else {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    // When no candidate passed, that reason is kept and the files are not compared. Both messages
    // begin with "the ", by which `Make` tells them from a failed trial when it prints them.
    if (made.second.empty() && written != shipped) {
        made.second = shipped ? "the maker writes it otherwise now" : "the level is missing";
    }
    return made;
}

}  // namespace

// Searches a grid for the best place for the collectible and adds it to the plan's objects. A
// poster hangs in the open; a hat's board stands on flat ground. It needs the design complete,
// since room is measured to the solution points, the objects and the knots of the rocks.
void PlaceKeepsake(LevelPlan& plan, const Keepsake& keepsake) {
    constexpr float kStep = 0.25f;
    constexpr float kBoardHeight = 0.72f;  // from the ground to the middle of a hat's board
    std::vector<eng::Vec2> busy = plan.hint;
    for (const auto& object : plan.objects) {
        busy.push_back(object.at);
    }
    for (const auto& rock : plan.rocks) {
        for (const auto& knot : rock) {
            busy.push_back(knot.at);
        }
    }
    auto clearance = [&](eng::Vec2 at) {
        // Farther than anything in view, and so the answer when there is nothing to keep clear of.
        float nearest = 99;
        for (eng::Vec2 point : busy) {
            nearest = std::min(nearest, eng::Distance(point, at));
        }
        return nearest;
    };
    // Enough room counts as much as any more, and then the middle of the view reads best.
    auto score = [&](eng::Vec2 at) {
        // Room weighs ten times as much as place: a hat at (3, 2) with 1.6 of room scores 16 - 3 =
        // 13 and beats one at (0, 2) with 1.2, which scores 12. Past the cap more room adds
        // nothing, and the spot nearest to (0, 2) wins.
        return std::min(clearance(at), keepsake.poster ? 3.f : 1.6f) * 10 - std::abs(at.x) - std::abs(at.y - 2) / 2;
    };
    eng::Vec2 best;
    float bestClearance = -1;
    float bestScore = -1e9f;
    // Quarter steps are exact in binary, so both ends are visited and x gathers no rounding error.
    // Of equal scores the first found stays, the leftmost.
    for (float x = -4.f; x <= 4.f; x += kStep) {
        float ground = plan.SurfaceAt(x);
        if (keepsake.poster) {
            // At least 2 above the ground and never below 0.5. Over a gap the surface is reported
            // far down and 0.5 decides; where the ground is higher than 3 the column has no place
            // at all.
            for (float y = std::max(0.5f, ground + 2); y <= 5; y += kStep) {
                if (float c = score({x, y}); c > bestScore) {
                    best = {x, y};
                    bestScore = c;
                    bestClearance = clearance(best);
                }
            }
            continue;
        }
        bool flat =
            std::abs(plan.SurfaceAt(x - 0.3f) - ground) < 0.1f && std::abs(plan.SurfaceAt(x + 0.3f) - ground) < 0.1f;
        // The score is worked out for sloping columns too, but counts only where the ground is
        // flat and is no gap.
        if (float c = score({x, ground + kBoardHeight}); flat && ground > -8 && c > bestScore) {
            best = {x, ground + kBoardHeight};
            bestScore = c;
            bestClearance = clearance(best);
        }
    }
    // A distance is never negative, so the starting -1 still standing means that no place was
    // accepted.
    if (bestClearance < 0) {
        throw std::runtime_error("no room for a collectible");
    }
    std::string key = "config/collectibles/" + std::string(keepsake.item);
    // The reference is used at once, before another `Place` could move the objects.
    auto& item =
        plan.Place(keepsake.poster ? "templates/collectibles/touch_item" : "templates/collectibles/hat_board", best);
    item.Set(keepsake.poster ? "MouseClickCollectibleItem" : "BoardWithCollectibleHat", {{"collectibleItemInfo", key}});
}

// Rebuilds each entry's list from the level files on disk, so it has to run after the levels are
// written. The ordered JSON keeps the other fields of the config where they were, though printing
// trims floats to two decimals.
void WriteCollectibleMarks() {
    auto root = eng::Content::FindRoot();
    auto file = root / "config" / "levels_notifications.json";
    nlohmann::ordered_json config;
    std::ifstream(file) >> config;
    for (auto& entry : config["entries"]) {
        std::vector<int> holding;
        for (const auto& key : FindLevels({})) {
            std::string roadmap = entry["roadmap"];
            // The closing slash keeps a roadmap from matching another whose name merely starts the
            // same way.
            if (!key.starts_with("levels/" + roadmap + "/")) {
                continue;
            }
            nlohmann::json level;
            std::ifstream(root / (key + ".json")) >> level;
            for (const auto& object : level["objects"]) {
                // Objects without a template, such as the ground, give an empty text here and do
                // not match. One collectible is enough, so the loop stops and a level is listed
                // once.
                if (object.value("template", "").starts_with("templates/collectibles/")) {
                    // Takes what follows the last slash: "levels/Space/12" gives 12.
                    holding.push_back(std::stoi(key.substr(key.rfind('/') + 1)));
                    break;
                }
            }
        }
        std::sort(holding.begin(), holding.end());
        entry["levelsWithCollectible"] = holding;
    }
    std::ofstream(file, std::ios::trunc) << PrintJson(config) << "\n";
}

// Level 25, attempt 3 becomes 25003 before mixing, so numbers and attempts do not collide while
// there are fewer than 1000 attempts. The family plays no part: a level given to another family
// keeps its seeds.
uint64_t CandidateSeed(const Assignment& assignment, int attempt) {
    return Hash(assignment.roadmap,
                Mix(static_cast<uint64_t>(assignment.number) * 1000 + static_cast<uint64_t>(attempt)));
}

// Walks each range of made levels in order and gives every number to the allowed family with the
// lowest count of turns. The assignments point into `families`, which must therefore outlive them
// and stay unchanged.
std::vector<Assignment> Schedule(const std::vector<Family>& families) {
    std::vector<Assignment> schedule;
    for (const auto& range : kMadeRanges) {
        // A roadmap whose world suits none of the families is passed over, as happens when `Make`
        // is narrowed to a single family.
        bool made = std::any_of(families.begin(), families.end(), [&](const Family& family) {
            return std::find(family.worlds.begin(), family.worlds.end(), range.world) != family.worlds.end();
        });
        if (!made) {
            continue;
        }
        // Each family's share of the turns so far. A family takes its turn three times as often in its own world, the
        // first it names, so that each roadmap is mostly about its own dangers.
        std::map<const Family*, int> uses;
        // A turn adds 1 at home and 3 elsewhere; as the lowest count goes next, a visiting family
        // comes round a third as often.
        auto share = [&](const Family* family) { return family->worlds.front() == range.world ? 1 : 3; };
        const Family* previous = nullptr;
        const Family* beforePrevious = nullptr;
        for (int number = range.first; number <= range.last; ++number) {
            // Runs from 0 at the first level to 1 at the last, which needs a range of at least two
            // levels: with one it would be 0 / 0.
            float progress = static_cast<float>(number - range.first) / static_cast<float>(range.last - range.first);
            std::vector<const Family*> allowed;
            for (const auto& family : families) {
                bool inWorld =
                    std::find(family.worlds.begin(), family.worlds.end(), range.world) != family.worlds.end();
                if (inWorld && family.FirstIn(range.world) <= progress) {
                    allowed.push_back(&family);
                }
            }
            // A family that arrives joins the turns where the others stand, rather than catching up on them.
            int least = -1;
            // The lowest count among the allowed families that already have one; -1 when none has,
            // as at the first level of a range.
            for (const Family* family : allowed) {
                if (auto known = uses.find(family); known != uses.end()) {
                    least = least < 0 ? known->second : std::min(least, known->second);
                }
            }
            // A stranger to the world also waits a little before its first turn there.
            for (const Family* family : allowed) {
                // Families already counted are left as they are. With the others at 4, a newcomer
                // at home starts at 4 and a visitor at 4 + 3 - 1 = 6.
                uses.try_emplace(family, std::max(least, 0) + share(family) - 1);
            }
            auto unlike = [&](const Family* family) {
                // No family comes twice running, and with three or more allowed none returns after
                // a single level between. With two they can only alternate, so the second test is
                // dropped.
                return family != previous && (allowed.size() <= 2 || family != beforePrevious);
            };
            const Family* chosen = nullptr;
            auto order = [&](const Family* family) {
                // The lower count goes first; a tie falls to a hash of name and number, so it is
                // settled differently from level to level but the same on every run.
                return std::pair(uses[family], Hash(family->name, static_cast<uint64_t>(number)));
            };
            for (const Family* family : allowed) {
                if ((allowed.size() == 1 || unlike(family)) && (chosen == nullptr || order(family) < order(chosen))) {
                    chosen = family;
                }
            }
            // Since the tests above leave at least one of the allowed families, this means that
            // none is allowed yet at this number.
            if (chosen == nullptr) {
                throw std::runtime_error("no family makes levels for " + std::string(range.roadmap));
            }
            uses[chosen] += share(chosen);
            beforePrevious = previous;
            previous = chosen;
            float difficulty = 0.1f + 0.8f * progress;
            // Difficulty climbs from 0.1 to 0.9, and every sixth level dips: in a range that
            // starts at 25 these are 30, 36 and so on. Halfway along, 0.5 drops to 0.15; early on
            // the result stops at 0.
            if ((number - range.first) % kBreatherEvery == kBreatherEvery - 1) {
                difficulty = std::max(0.f, difficulty - kBreather);
            }
            const Keepsake* keepsake = nullptr;
            for (const auto& candidate : kKeepsakes) {
                keepsake = candidate.roadmap == range.roadmap && candidate.number == number ? &candidate : keepsake;
            }
            schedule.push_back({std::string(range.roadmap), number, range.world, chosen, difficulty, keepsake});
        }
    }
    return schedule;
}

int Make(const std::vector<std::string>& names, int jobs, const std::string& only, bool verify) {
    // Static, because the assignments and the tally's keys point into it. Narrowing it to one
    // family has to happen before `Schedule` takes those pointers, as erasing moves the elements.
    static auto families = AllFamilies();
    if (!only.empty()) {
        std::erase_if(families, [&](const Family& family) { return family.name != only; });
        if (families.empty()) {
            throw std::runtime_error("no family " + only);
        }
        families.front().from = families.front().homeFrom = 0;  // tried anywhere along the roadmap
    }
    auto schedule = Schedule(families);
    std::vector<const Assignment*> chosen;
    for (const auto& assignment : schedule) {
        std::string name = assignment.roadmap + "/" + std::to_string(assignment.number);
        // A level may be named as "Space/12" or "levels/Space/12"; no names at all means the whole
        // schedule.
        bool named = names.empty() || std::find_if(names.begin(), names.end(), [&](const std::string& wanted) {
                                          return wanted == name || wanted == "levels/" + name;
                                      }) != names.end();
        if (named) {
            chosen.push_back(&assignment);
        }
    }
    // Each name can match one assignment at most, so the counts agree only when every name is
    // known and none is given twice, in either spelling.
    if (chosen.size() != (names.empty() ? schedule.size() : names.size())) {
        throw std::runtime_error("only levels from Normal/25, Space/9, Water/9 and Jungle/9 on are made");
    }
    /// Per family: levels made on each roadmap, and candidates written.
    struct Tally {
        std::map<std::string, int> made;
        int candidates = 0;
    };
    // Ordered by name, which makes the table below alphabetical.
    std::map<std::string_view, Tally> byFamily;
    int failed = 0;
    size_t done = 0;
    RunOnWorkers(
        chosen.size(), jobs,
        [&](size_t i) {
            auto [attempts, failure] = verify ? VerifyLevel(*chosen[i]) : MakeLevel(*chosen[i]);
            // Both results travel as one line, count first: "3 " for a level that passed, "40 "
            // and the reason for one that did not. The next callback takes it apart at the first
            // space.
            return std::to_string(attempts) + " " + failure;
        },
        [&](size_t i, const std::string& line) {
            const auto& assignment = *chosen[i];
            int attempts = std::atoi(line.c_str());
            std::string failure = line.substr(std::min(line.size(), line.find(' ') + 1));
            auto& tally = byFamily[assignment.family->name];
            // Failed levels count their candidates too, so the last column shows how much work a
            // family took and not just how many levels it gave.
            tally.candidates += attempts;
            if (failure.empty()) {
                ++tally.made[assignment.roadmap];
            } else {
                ++failed;
                std::cout << assignment.roadmap << "/" << assignment.number << " (" << assignment.family->name
                          << ", difficulty " << assignment.difficulty
                          << (failure.starts_with("the ") ? "): " : "): no candidate passed; the last: ") << failure
                          << "\n";
            }
            // The carriage return redraws the same line, and progress goes to the error stream,
            // which keeps standard output for the report.
            std::fprintf(stderr, "\r%zu of %zu levels", ++done, chosen.size());
        });
    std::fprintf(stderr, "\n");
    // Left out when verifying, which puts the files back, and when a single family was tried over
    // the whole roadmap. With a few levels named it still runs over all levels found.
    if (only.empty() && !verify) {
        WriteCollectibleMarks();
    }
    std::printf("%-20s %6s %6s %6s %6s %11s\n", "family", "Normal", "Space", "Water", "Jungle", "candidates");
    for (const auto& [name, tally] : byFamily) {
        auto made = [&](const char* roadmap) { return tally.made.contains(roadmap) ? tally.made.at(roadmap) : 0; };
        std::printf("%-20s %6d %6d %6d %6d %11d\n", std::string(name).c_str(), made("Normal"), made("Space"),
                    made("Water"), made("Jungle"), tally.candidates);
    }
    // The last line is a small JSON object for a calling program to read; the key tells a
    // verifying run from a making one. The return value is 0 only when no level failed.
    std::cout << (verify ? "{\"same\": " : "{\"made\": ") << chosen.size() - static_cast<size_t>(failed)
              << ", \"failed\": " << failed << "}" << std::endl;
    return failed == 0 ? 0 : 1;
}

}  // namespace lv::levels::maker
