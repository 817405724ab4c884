#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
class Engine;
class Scene;
class VirtualClock;
}  // namespace eng

namespace lv {
class BasicGameplay;
}

namespace lv::levels {

/// One level on a fresh game without a window, on a virtual clock, played only
/// through pointer events.
class LevelGame {
public:
    /// A frame of a display at 60 Hz.
    static constexpr double kFrame = 1.0 / 60;
    /// The finger's speed along a stroke, in world units per second, as in the game's scripted journeys.
    static constexpr float kFingerSpeed = 6;

    /// Loads `levelKey` on its own, with the game's chances drawn from `seed` and its saves in `dataDir`.
    LevelGame(const std::string& levelKey, uint64_t seed, const std::filesystem::path& dataDir);
    ~LevelGame();
    LevelGame(const LevelGame&) = delete;
    LevelGame& operator=(const LevelGame&) = delete;

    /// Runs one frame; raises `std::runtime_error` once the game has logged an error.
    void Frame();
    void Wait(double seconds);

    [[nodiscard]] BasicGameplay& Context() const;
    /// The level's solution line, in world points.
    [[nodiscard]] std::vector<eng::Vec2> SolutionLine() const;
    /// Shows the solution line as the hint does.
    void ShowSolution() const;
    /// The middle of the first cat's body.
    [[nodiscard]] eng::Vec2 CatMiddle() const;
    /// The middle of the widest clearing in the view: the point below the top bar farthest from every solid
    /// collider, the first of equals in reading order, at least `margin` inside the view's edges.
    [[nodiscard]] eng::Vec2 WidestClearing(float margin) const;

    /// Where a finger is at a distance along the stroke, given where the stroke itself is there.
    using Sway = std::function<eng::Vec2(float along, eng::Vec2 point)>;
    /// Presses at the first point, moves through the others at a finger's speed and lets go at the last.
    void Stroke(const std::vector<eng::Vec2>& points, const Sway& sway = {});
    /// Runs the game until it is won or lost; false when it has not ended within `seconds`.
    bool PlayOut(double seconds);

    /// The picture a player sees after one more frame.
    [[nodiscard]] eng::Image Picture();

private:
    [[nodiscard]] eng::Camera& Camera() const;
    [[nodiscard]] eng::Vec2 ToScreen(eng::Vec2 world) const;

    std::unique_ptr<eng::Engine> _engine;
    eng::VirtualClock* _clock = nullptr;
    std::shared_ptr<eng::Scene> _scene;
    eng::Ref<BasicGameplay> _context;
};

}  // namespace lv::levels
