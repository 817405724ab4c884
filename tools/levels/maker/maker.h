#pragma once

#include <string>
#include <vector>

#include "family.h"

namespace lv::levels::maker {

/// Which levels of a roadmap the maker writes: those from `first` to `last`; the ones before are designed by hand.
struct MadeRange {
    std::string_view roadmap;
    World world;
    int first;
    int last;
};
inline constexpr MadeRange kMadeRanges[] = {
    {"Normal", World::Normal, 25, 216},
    {"Space", World::Space, 9, 48},
    {"Water", World::Water, 9, 48},
    {"Jungle", World::Jungle, 9, 48},
};

/// One made level: where it goes, the family it comes from and how hard a member it is.
struct Assignment {
    std::string roadmap;
    int number = 0;
    World world = World::Normal;
    const Family* family = nullptr;
    float difficulty = 0;
};

/// Which family makes which level. Neighbours come from different families, every family of a world takes its
/// turn as often as the others from where it first appears, and the difficulty climbs along the roadmap with a
/// gentler level every few.
[[nodiscard]] std::vector<Assignment> Schedule(const std::vector<Family>& families);

/// The chances of the candidate `attempt` for a level.
[[nodiscard]] uint64_t CandidateSeed(const Assignment& assignment, int attempt);

/// Writes the made levels (those named as "Normal/30", or all), each the first of its candidates that passes the
/// maker's trials, on `jobs` processes. With a family named in `only`, that family alone makes them, for a designer
/// trying it out. Prints what it made; returns 0 when every level was made.
int Make(const std::vector<std::string>& names, int jobs, const std::string& only = {});

}  // namespace lv::levels::maker
