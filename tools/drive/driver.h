#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "script.h"

namespace lv::drive {

/// Plays a script against a running game, acting only through pointer and keyboard events, on the engine's
/// virtual clock as fast as it can. Each command waits up to 30 s of game time for its condition.
class Driver {
public:
    Driver(eng::Engine& engine, eng::VirtualClock& clock, std::ostream& out);

    /// Runs every command in order; false at the first failure, after printing its line and why.
    bool Run(const std::vector<Command>& commands);

    static constexpr double kFrame = 1.0 / 60;
    static constexpr double kTimeout = 30;
    /// The speed of a finger along a stroke, in world units per second.
    static constexpr float kFingerSpeed = 6;
    /// Seconds of game time with nothing to press, outside play, that the monkey takes for a dead end.
    static constexpr double kDeadEnd = 60;

private:
    void Execute(const Command& command);
    void Frame();
    void Wait(double seconds);
    /// Runs frames until `condition` holds; raises with `what` after the time-out.
    void WaitFor(const std::function<bool()>& condition, const std::string& what);
    void Stroke(const std::vector<eng::Vec2>& worldPoints, double holdSeconds = 0);
    void Tap(const Command& command);
    void Drag(const Command& command);
    void Monkey(double seconds);
    void Tree();
    /// The bare name of the current state, screen or popup ("AppStateMenu", "IHomeScreen", "none").
    [[nodiscard]] std::string CurrentName(Command::Kind kind) const;
    [[nodiscard]] eng::GameObject* FindObject(const std::string& name, int index) const;
    /// Where to press the index-th object of that name that a finger can reach, if there is one now.
    [[nodiscard]] std::optional<eng::Vec2> PressableOf(const std::string& name, int index) const;
    /// A screen or popup is still moving in or out.
    [[nodiscard]] bool PanelAnimating() const;
    /// Where a finger can press each enabled button, toggle or other control now.
    [[nodiscard]] std::vector<eng::Vec2> PressableControls() const;
    /// A list that a finger can scroll is on screen.
    [[nodiscard]] bool HasReachableList() const;
    /// The current state, screen and popup, for messages.
    [[nodiscard]] std::string Whereabouts() const;
    /// Where a finger would press the object: an interface element's middle while nothing covers it, a world
    /// object's position; nothing while it is covered.
    [[nodiscard]] std::optional<eng::Vec2> PressPoint(eng::GameObject& object) const;
    /// Why a tap cannot reach the object: what takes the finger at its centre instead.
    [[nodiscard]] std::string CoverNote(const std::string& name, int index) const;
    [[nodiscard]] bool HasVisibleText(const std::string& text) const;
    /// The content key of the picture an object shows; empty when it shows none or one made elsewhere.
    [[nodiscard]] std::string ShownPicture(const eng::GameObject& object) const;
    /// Whether an active object of that name shows the picture, or, for "none", whether none of them shows any.
    [[nodiscard]] bool ShowsPicture(const std::string& name, const std::string& picture) const;
    /// The level's solution line in world points.
    [[nodiscard]] std::vector<eng::Vec2> HintPoints() const;
    [[nodiscard]] eng::Vec2 ToScreen(eng::Vec2 world) const;

    eng::Engine& _engine;
    eng::VirtualClock& _clock;
    std::ostream& _out;
    int _errorsBefore = 0;
};

}  // namespace lv::drive
