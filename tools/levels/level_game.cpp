/*
 * Sets up one level in a headless engine and steps it frame by frame on a virtual clock that moves
 * only when Frame is called. Waiting, stroking, playing out and taking a picture all go through
 * Frame, so each of them costs game time and each raises once the engine reports an error.
 * Positions are worked out in world points and turned into screen points just before they are
 * injected as pointer events. The engine owns the clock, while this class keeps a plain pointer to
 * it for advancing time.
 */
#include "level_game.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/game_engine.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/runtime/engine.h"
#include "level/gameplay/basic_gameplay.h"
#include "level/gameplay/solution_hint.h"
#include "level/player/player.h"

namespace lv::levels {

using eng::Vec2;

namespace {

/// The middle of the cat's body, from its feet.
constexpr Vec2 kCatMiddle{0.05f, 0.76f};
/// The share of the view's height under the top bar, where nothing that matters lies.
constexpr float kTopBarShare = 0.12f;
/// The steps of the grid the widest clearing is looked for on, and of its measure.
constexpr float kClearingGrid = 0.25f;

}  // namespace

LevelGame::LevelGame(const std::string& levelKey, uint64_t seed, const std::filesystem::path& dataDir) {
    EngineOptions options;
    options.headless = true;
    options.seed = seed;
    options.launch.dataDir = dataDir;
    auto clock = std::make_unique<eng::VirtualClock>();
    // Kept before the move below hands the clock over; the pointer is valid only as long as the
    // engine keeps that clock.
    _clock = clock.get();
    options.clock = std::move(clock);
    _engine = CreateGameEngine(std::move(options));
    // Frames then skip drawing unless it is asked for, which Picture does.
    _engine->GetModule<eng::Graphics>().SetDrawOnDemand(true);
    _scene = _engine->GetModule<eng::SceneLoader>().Load(levelKey);
    auto contexts = _scene->FindAll<BasicGameplay>();
    if (contexts.empty()) {
        throw std::runtime_error("the level has no level context");
    }
    _context = contexts.front();
}

// Defined here because the header only declares the engine's class, and `unique_ptr` needs the
// complete type to delete it.
LevelGame::~LevelGame() = default;

void LevelGame::Frame() {
    // Time moves first, so the frame that follows runs at the new time.
    _clock->Advance(kFrame);
    _engine->RunFrame();
    if (_engine->ErrorCount() > 0) {
        throw std::runtime_error("the game logged an error");
    }
}

void LevelGame::Wait(double seconds) {
    // Rounds up to whole frames: 0.01 s still runs one frame, and 0 runs none.
    for (double waited = 0; waited < seconds; waited += kFrame) {
        Frame();
    }
}

BasicGameplay& LevelGame::Context() const {
    return *_context;
}

std::vector<Vec2> LevelGame::SolutionLine() const {
    // Hints without points are passed over, and the first one that has a line wins.
    for (auto& hint : _scene->FindAll<SolutionHint>(true)) {
        if (auto points = hint->WorldPoints(); !points.empty()) {
            return points;
        }
    }
    throw std::runtime_error("the level has no solution line");
}

void LevelGame::ShowSolution() const {
    for (auto& hint : _scene->FindAll<SolutionHint>(true)) {
        hint->Show();
    }
}

Vec2 LevelGame::CatMiddle() const {
    auto cats = _scene->FindAll<Player>();
    if (cats.empty()) {
        throw std::runtime_error("the level has no cat");
    }
    return cats.front()->GetTransform().TransformPoint(kCatMiddle);
}

// Tries grid points from the top down and from left to right, and measures each by growing a
// circle until it touches a collider. The answer is thus exact only to a grid step.
Vec2 LevelGame::WidestClearing(float margin) const {
    auto& camera = Camera();
    Vec2 centre = camera.GetTransform().Position();
    float halfHeight = camera.OrthographicSize();
    float halfWidth = halfHeight * camera.Aspect();
    auto& physics = _engine->GetModule<eng::Physics>();
    // The view spans twice `halfHeight`, so a bar of 0.12 of the view takes 0.24 of `halfHeight`
    // off the top.
    float top = centre.y + halfHeight * (1 - 2 * kTopBarShare);
    Vec2 best = centre;
    // Below any real clearance, so even a point with no room replaces the starting value. The
    // view's centre is returned only when the margin leaves no grid points.
    float bestClearance = -1;
    for (float y = top - margin; y > centre.y - halfHeight + margin; y -= kClearingGrid) {
        for (float x = centre.x - halfWidth + margin; x < centre.x + halfWidth - margin; x += kClearingGrid) {
            float clearance = 0;
            // If circles of 0.25 and 0.5 are free and 0.75 is not, the clearance is 0.5. Growth
            // stops at half the view's width, which also ends the loop in an empty level.
            while (clearance < halfWidth && !physics.OverlapCircle({x, y}, clearance + kClearingGrid)) {
                clearance += kClearingGrid;
            }
            if (clearance > bestClearance) {
                bestClearance = clearance;
                best = {x, y};
            }
        }
    }
    return best;
}

// Needs at least one point. Each pointer event is followed by a frame, so the game meets the
// events one by one.
void LevelGame::Stroke(const std::vector<Vec2>& points, const Sway& sway) {
    auto finger = [&sway](float along, Vec2 point) { return sway ? sway(along, point) : point; };
    auto& input = _engine->GetModule<eng::Input>();
    input.InjectPointerDown(ToScreen(finger(0, points.front())));
    Frame();
    float step = kFingerSpeed * static_cast<float>(kFrame);
    float along = 0;
    Vec2 at = points.front();
    for (size_t i = 1; i < points.size(); ++i) {
        Vec2 from = at;
        float length = eng::Distance(from, points[i]);
        // A frame covers at most 6 / 60 = 0.1 units: a segment of 0.25 takes 3 moves. Two equal
        // points still get one move, which keeps the division below from dividing by zero.
        int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int k = 1; k <= steps; ++k) {
            float share = static_cast<float>(k) / static_cast<float>(steps);
            at = eng::Lerp(from, points[i], share);
            // `at` stays on the true line and only the injected point sways. The distance runs on
            // across segments, so the sway does not jump at corners.
            input.InjectPointerMove(ToScreen(finger(along + length * share, at)));
            Frame();
        }
        along += length;
    }
    input.InjectPointerUp(ToScreen(finger(along, at)));
    Frame();
}

bool LevelGame::PlayOut(double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrame) {
        // Checked before the frame, so a game that has already ended returns at once and no more
        // time passes.
        auto state = _context->CurrentState();
        if (state == BasicGameplay::State::GameWon || state == BasicGameplay::State::GameLost) {
            return true;
        }
        Frame();
    }
    return false;
}

eng::Image LevelGame::Picture() {
    // An ordinary frame that also draws: a film plays the game exactly as a check does.
    auto& graphics = _engine->GetModule<eng::Graphics>();
    // The request must come before the frame that is to draw, and the screen is read after it.
    graphics.RequestDraw();
    Frame();
    return graphics.ReadScreen();
}

eng::Camera& LevelGame::Camera() const {
    auto camera = _engine->GetModule<eng::Graphics>().MainCamera();
    if (!camera) {
        throw std::runtime_error("the level has no camera");
    }
    return *camera;
}

Vec2 LevelGame::ToScreen(Vec2 world) const {
    return Camera().WorldToScreen(world);
}

}  // namespace lv::levels
