#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lv::levels {

/// The ways a level is tried: what a player who knows the answer, a careless player and a trickster would draw.
enum class Trial {
    Hint,    // the solution line, traced
    Hard,    // the same in hard mode, where ink costs three times as much
    Wobble,  // the solution traced by an unsteady hand
    Idle,    // a short stroke far from everything
    Ring,    // a plain ring around the cat
};

inline constexpr Trial kTrials[] = {Trial::Hint, Trial::Hard, Trial::Wobble, Trial::Idle, Trial::Ring};

[[nodiscard]] std::string_view TrialName(Trial trial);

/// How one game of a trial ended.
struct TrialOutcome {
    bool won = false;
    int stars = 0;
    /// Why the trial could not be played as meant (no solution line, an error logged, no end in time); empty when
    /// it played.
    std::string problem;
};

/// Plays one game of `levelKey` ("levels/Normal/5") on a fresh game without a window, acting only through pointer
/// events, with the game's chances drawn from `seed`. With a `film` path, a strip of pictures of the game from the
/// stroke's end to the game's end is written there as a PNG file.
[[nodiscard]] TrialOutcome PlayTrial(const std::string& levelKey, Trial trial, uint64_t seed,
                                     const std::filesystem::path& film = {});

/// The keys of the game's levels in roadmap order and then by number: those named (as "Normal/5" or
/// "levels/Normal/5"), or all when none is. Raises `std::runtime_error` for a name that is no level.
[[nodiscard]] std::vector<std::string> FindLevels(const std::vector<std::string>& names);

}  // namespace lv::levels
