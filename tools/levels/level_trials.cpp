/*
 * Plays one level in one of several ways, from the exact solution to strokes that ignore it, and
 * reports whether it was won, with how many stars, or what went wrong. Each trial runs in its own
 * new game and temporary folder: the level settles, one stroke is drawn, and the game then runs to
 * its end or to a time limit. A film can be taken on the way as a strip of small pictures. A
 * separate lookup lists the levels in the content folder and checks requested names against that
 * list.
 */
#include "level_trials.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <stdexcept>

#include "contact_sheet.h"
#include "engine/content/content.h"
#include "level/catalogue/level_catalogue.h"
#include "level/gameplay/basic_gameplay.h"
#include "level_game.h"

namespace lv::levels {

namespace {

using eng::Vec2;

/// Time for the level to settle before the stroke, and the longest a game may take after it.
constexpr double kSettle = 1;
constexpr double kLongestGame = 40;
/// An unsteady hand: how far it strays from the line, and over what lengths of line it sways.
constexpr float kWobble = 0.05f;
constexpr float kShortestSway = 0.7f;
constexpr float kLongestSway = 1.6f;
/// The idle stroke's length.
constexpr float kIdleLength = 1;
/// The ring: around the middle of the cat's body, clear of it.
constexpr float kRingRadius = 1.25f;
constexpr int kRingSegments = 32;
/// A film: a picture every so often, so many at most, each so many times smaller.
constexpr double kFilmEvery = 0.3;
// At one picture every 0.3 s this covers a little over 7 s of play; one closing picture is added
// after these.
constexpr size_t kFilmFrames = 24;
constexpr int kFilmShrink = 3;

/// A hand's sway: two slow waves across the line, of random lengths and phases.
class Wobble {
public:
    // The sway depends on the seed alone, so a trial can be repeated exactly. For each wave the
    // length is drawn first and the phase second; changing that order changes the strokes of
    // existing seeds.
    explicit Wobble(uint64_t seed) {
        std::mt19937_64 random(seed ^ 0x9E3779B97F4A7C15ull);
        std::uniform_real_distribution<float> sway(kShortestSway, kLongestSway);
        std::uniform_real_distribution<float> phase(0, 2 * std::numbers::pi_v<float>);
        for (auto& wave : _waves) {
            wave = {sway(random), phase(random)};
        }
    }
    Vec2 operator()(float along, Vec2 point) const {
        auto wave = [along](std::pair<float, float> w) {
            // One full wave passes each time `along` grows by the wave's length.
            return std::sin(2 * std::numbers::pi_v<float> * along / w.first + w.second);
        };
        // The waves shift x and y separately, each by at most 0.05, whatever direction the line
        // takes. No state changes between calls, so the same distance gives the same shift.
        return point + Vec2{wave(_waves[0]), wave(_waves[1])} * kWobble;
    }

private:
    // Length and phase of each wave; the first wave moves x, the second y.
    std::pair<float, float> _waves[2];
};

std::filesystem::path ScratchFolder() {
    // The process number keeps runs in separate processes apart. Trials within one process share
    // the name, so they must run one after another.
    auto path = std::filesystem::temp_directory_path() / ("lunavessa-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

std::string_view TrialName(Trial trial) {
    switch (trial) {
        case Trial::Hint:
            return "hint";
        case Trial::Hard:
            return "hard";
        case Trial::Wobble:
            return "wobble";
        case Trial::Idle:
            return "idle";
        case Trial::Ring:
            return "ring";
    }
    return "?";
}

// Failures are returned in `problem` rather than thrown while the level is played.
TrialOutcome PlayTrial(const std::string& levelKey, Trial trial, uint64_t seed, const std::filesystem::path& film) {
    TrialOutcome outcome;
    auto scratch = ScratchFolder();
    try {
        // Lives inside the try block so that the engine is gone before the folder is removed
        // below.
        LevelGame game(levelKey, seed, scratch);
        game.Wait(kSettle);
        switch (trial) {
            case Trial::Hint:
                game.Stroke(game.SolutionLine());
                break;
            case Trial::Hard:
                // Set before the stroke, so that the line is already drawn in hard mode.
                game.Context().SetHardMode();
                game.Stroke(game.SolutionLine());
                break;
            case Trial::Wobble:
                game.Stroke(game.SolutionLine(), Wobble(seed));
                break;
            case Trial::Idle: {
                // The margin is the full length and the stroke reaches half of it to each side, so
                // its ends stay at least 0.5 inside the view's edges.
                Vec2 at = game.WidestClearing(kIdleLength);
                game.Stroke({at - Vec2{kIdleLength / 2, 0}, at + Vec2{kIdleLength / 2, 0}});
                break;
            }
            case Trial::Ring: {
                Vec2 middle = game.CatMiddle();
                std::vector<Vec2> ring;
                // Runs to 32 inclusive: the last of the 33 points falls on the first and closes
                // the ring. It starts at the top and goes round by way of the left, which is where
                // point 8 lies.
                for (int i = 0; i <= kRingSegments; ++i) {
                    float angle = std::numbers::pi_v<float> / 2 +
                                  2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSegments;
                    ring.push_back(middle + Vec2{std::cos(angle), std::sin(angle)} * kRingRadius);
                }
                game.Stroke(ring);
                break;
            }
        }
        std::vector<eng::Image> frames;
        // PlayOut stands last on purpose: without a film, or with the film full, it is not called
        // and no time passes. Its true result ends the film when the game ends.
        while (!film.empty() && frames.size() < kFilmFrames && !game.PlayOut(kFilmEvery)) {
            frames.push_back(Shrink(game.Picture(), kFilmShrink));
        }
        if (!film.empty()) {
            // Taken however the loop stopped, so the strip has at least one picture even if the
            // game ended at once.
            frames.push_back(Shrink(game.Picture(), kFilmShrink));
            Strip(frames).SavePng(film);
        }
        // Returns immediately when the game already ended during the film.
        if (!game.PlayOut(kLongestGame)) {
            outcome.problem = "the game did not end within " + std::to_string(static_cast<int>(kLongestGame)) + " s";
        }
        outcome.won = game.Context().CurrentState() == BasicGameplay::State::GameWon;
        outcome.stars = outcome.won ? game.Context().Stars().Value() : 0;
    } catch (const std::exception& e) {
        // Throws away anything filled in before the exception, so a failed trial reports only its
        // problem.
        outcome = {};
        outcome.problem = e.what();
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return outcome;
}

std::vector<std::string> FindLevels(const std::vector<std::string>& names) {
    auto root = eng::Content::FindRoot() / "levels";
    std::vector<std::string> all;
    for (const auto& roadmap : Roadmaps::All) {
        std::vector<int> numbers;
        std::error_code missing;
        // With the error code, a roadmap whose folder is missing gives an empty walk instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(root / roadmap, missing)) {
            auto stem = entry.path().stem().string();
            int number = 0;
            auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
            // The whole stem must be a number: "12b.json" stops at the b and is left out.
            if (entry.path().extension() == ".json" && error == std::errc{} && end == stem.data() + stem.size()) {
                numbers.push_back(number);
            }
        }
        // Directory order is unspecified, and sorting numbers rather than names puts 2 before 10.
        std::sort(numbers.begin(), numbers.end());
        for (int number : numbers) {
            all.push_back("levels/" + roadmap + "/" + std::to_string(number));
        }
    }
    if (names.empty()) {
        return all;
    }
    std::vector<std::string> chosen;
    for (const auto& name : names) {
        // Normal/5 and levels/Normal/5 both give the key levels/Normal/5.
        std::string key = name.starts_with("levels/") ? name : "levels/" + name;
        if (std::find(all.begin(), all.end(), key) == all.end()) {
            throw std::runtime_error("no level " + name + " (levels are named like Normal/5)");
        }
        // Keeps the caller's order, and a name given twice is returned twice.
        chosen.push_back(key);
    }
    return chosen;
}

}  // namespace lv::levels
