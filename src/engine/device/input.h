#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/runtime/engine.h"

namespace eng {

class Display;

/// The keys that a text field and the back action need.
enum class Key { Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End };

/// Mouse and touch as one primary pointer, the keyboard for text fields, and the request to quit. The state
/// is read at the start of each frame and holds for the whole frame.
///
/// Each frame sees at most one press or release: a press and release that arrive within one frame are seen
/// on two frames, so every press is held for at least one frame. Leaving the window or losing focus while
/// pressed counts as a release at the last position. Only the first finger drives the pointer; further
/// fingers are ignored until it lifts.
///
/// Positions are in game-area pixels (origin at the game area's top-left, y down; see `Display`).
class Input final : public EngineModule {
public:
    explicit Input(Display& display);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    [[nodiscard]] Vec2 PointerPosition() const { return _position; }
    /// The pointer as a fraction of the game area: (0, 0) at its top-left corner, (1, 1) at its bottom-right.
    [[nodiscard]] Vec2 NormalizedPointerPosition() const;
    /// Held in this frame (pressed in this frame or before, and not released).
    [[nodiscard]] bool PointerHeld() const { return _held; }
    [[nodiscard]] bool PointerPressed() const { return _pressed; }
    [[nodiscard]] bool PointerReleased() const { return _released; }

    /// Mouse wheel steps in this frame: y positive away from the user, x to the right.
    [[nodiscard]] Vec2 WheelDelta() const { return _wheel; }

    /// Text typed in this frame, UTF-8.
    [[nodiscard]] const std::string& TextEntered() const { return _text; }
    /// Keys pressed in this frame (with key repeat), in order.
    [[nodiscard]] const std::vector<Key>& KeysPressed() const { return _keys; }
    [[nodiscard]] bool KeyPressed(Key key) const;

    /// The window was closed or the program was asked to end. Stays set.
    [[nodiscard]] bool QuitRequested() const { return _quit; }

    /// Shows the on-screen keyboard where there is one, while a text field has the focus.
    void StartTextInput();
    void StopTextInput();

    // Events made by a program (the headless driver, tests). They queue behind the device's own events and
    // take effect at the start of the next frame, exactly as the device's would.
    void InjectPointerDown(Vec2 position);
    void InjectPointerMove(Vec2 position);
    void InjectPointerUp(Vec2 position);
    /// The pointer left the window.
    void InjectPointerLeave();
    void InjectWheel(Vec2 steps);
    void InjectText(std::string text);
    void InjectKey(Key key);
    void InjectQuit();

    void BeginFrame(Engine& engine) override;

private:
    enum class EventType { Down, Move, Up, Leave, Wheel, Text, Key, Quit };
    struct Event {
        EventType type;
        Vec2 position;
        std::string text;
        Key key = Key::Enter;
    };
    void ReadDevice();
    /// False when the event is a second press or release in this frame and must wait for the next.
    bool Apply(const Event& event, bool& changedThisFrame);

    Display* _display;
    std::deque<Event> _queue;
    Vec2 _position{};
    bool _held = false;
    bool _pressed = false;
    bool _released = false;
    bool _quit = false;
    Vec2 _wheel{};
    int64_t _finger = -1;  // the touch that drives the pointer, or -1
    std::string _text;
    std::vector<Key> _keys;
};

}  // namespace eng
