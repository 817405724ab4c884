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

/// A made level that holds a collectible: a poster floats in a bubble to tap, a piece of a hat stands on a board.
struct Keepsake {
    std::string_view roadmap;
    int number;
    /// The item's description, as `config/collectibles/<item>`.
    std::string_view item;
    bool poster = false;
};
/// Every poster once, and every hat's three pieces in three levels of its roadmap, so that each collection can be
/// completed.
inline constexpr Keepsake kKeepsakes[] = {
    {"Normal", 30, "hat_piece_wreath"},   {"Normal", 45, "poster_meadow", true},
    {"Normal", 60, "hat_piece_wreath"},   {"Normal", 75, "hat_piece_top_hat"},
    {"Normal", 90, "hat_piece_wreath"},   {"Normal", 105, "poster_tulip", true},
    {"Normal", 120, "hat_piece_top_hat"}, {"Normal", 135, "hat_piece_sunhat"},
    {"Normal", 150, "hat_piece_top_hat"}, {"Normal", 165, "poster_sunrise", true},
    {"Normal", 180, "hat_piece_sunhat"},  {"Normal", 195, "hat_piece_sunhat"},
    {"Space", 12, "hat_piece_astronaut"}, {"Space", 22, "poster_planets", true},
    {"Space", 32, "hat_piece_astronaut"}, {"Space", 42, "hat_piece_astronaut"},
    {"Water", 12, "hat_piece_diving"},    {"Water", 22, "poster_reef", true},
    {"Water", 32, "hat_piece_diving"},    {"Water", 42, "hat_piece_diving"},
    {"Jungle", 12, "hat_piece_explorer"}, {"Jungle", 22, "poster_canopy", true},
    {"Jungle", 32, "hat_piece_explorer"}, {"Jungle", 42, "hat_piece_explorer"},
};

/// Places a collectible where a player sees it and can tap it, clear of everything that plays a part: a poster in
/// the open sky, a hat's board on a flat stretch of ground.
void PlaceKeepsake(LevelPlan& plan, const Keepsake& keepsake);

/// Lists in the map-mark configuration exactly the levels, of every roadmap, that hold a collectible.
void WriteCollectibleMarks();

/// One made level: where it goes, the family it comes from and how hard a member it is.
struct Assignment {
    std::string roadmap;
    int number = 0;
    World world = World::Normal;
    const Family* family = nullptr;
    float difficulty = 0;
    const Keepsake* keepsake = nullptr;
};

/// Which family makes which level. Neighbours come from different families, every family of a world takes its
/// turn as often as the others from where it first appears, and the difficulty climbs along the roadmap with a
/// gentler level every few.
[[nodiscard]] std::vector<Assignment> Schedule(const std::vector<Family>& families);

/// The chances of the candidate `attempt` for a level.
[[nodiscard]] uint64_t CandidateSeed(const Assignment& assignment, int attempt);

/// Writes the made levels (those named as "Normal/30", or all), each the first of its candidates that passes the
/// maker's trials, on `jobs` processes. With a family named in `only`, that family alone makes them, for a designer
/// trying it out. With `verify`, it only tells whether it would write each level as it stands, and changes nothing.
/// Prints what it made; returns 0 when every level was made, or stands as it would be made.
int Make(const std::vector<std::string>& names, int jobs, const std::string& only = {}, bool verify = false);

}  // namespace lv::levels::maker
