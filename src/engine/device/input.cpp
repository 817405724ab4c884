/*
 * Turns SDL events and injected ones into a single queue, then plays that queue into the pointer,
 * wheel, text and key state that the game reads during a frame. BeginFrame drives it: it clears
 * the per-frame results, refreshes the display size, reads the device and applies events in order.
 * At most one press or release takes effect per frame, and the events behind a held-back one wait
 * with it. Injected events take the same path as real ones from the queue onwards, so they obey
 * the same rules.
 */
#include "engine/device/input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/device/display.h"

namespace eng {
namespace {

// Keypad Enter counts as Enter, and the system's Back key as Escape. For other keys `key` is left
// unset, so callers may read it only after a true result.
bool TranslateKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_DELETE:
            key = Key::Delete;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Key::Escape;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_HOME:
            key = Key::Home;
            return true;
        case SDLK_END:
            key = Key::End;
            return true;
        default:
            return false;
    }
}

}  // namespace

// SDL counts subsystem starts, so this start and the destructor's quit pair up without ending the
// event queue that the display started. The display is kept by pointer and must outlive this
// object.
Input::Input(Display& display) : _display(&display) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
}

Input::~Input() {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Position as a fraction of the game area: x = 304 in an area 608 wide gives 0.5. Outside the area
// the result falls below 0 or above 1. An empty area gives the zero vector instead of a division
// by zero.
Vec2 Input::NormalizedPointerPosition() const {
    Rect area = _display->GameArea();
    if (area.width <= 0 || area.height <= 0) {
        return {};
    }
    return {_position.x / area.width, _position.y / area.height};
}

bool Input::KeyPressed(Key key) const {
    return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
}

void Input::StartTextInput() {
    SDL_StartTextInput();
}

void Input::StopTextInput() {
    SDL_StopTextInput();
}

// The inject functions only queue. Nothing changes until BeginFrame applies the event, and an
// event injected before that call goes ahead of the device events read in it. Positions are in
// game-area pixels already, as no conversion follows.
void Input::InjectPointerDown(Vec2 position) {
    _queue.push_back({EventType::Down, position, {}});
}
void Input::InjectPointerMove(Vec2 position) {
    _queue.push_back({EventType::Move, position, {}});
}
void Input::InjectPointerUp(Vec2 position) {
    _queue.push_back({EventType::Up, position, {}});
}
void Input::InjectPointerLeave() {
    _queue.push_back({EventType::Leave, {}, {}});
}
// Wheel steps travel in the event's position field, and Apply adds them up from there.
void Input::InjectWheel(Vec2 steps) {
    _queue.push_back({EventType::Wheel, steps, {}});
}
void Input::InjectText(std::string text) {
    _queue.push_back({EventType::Text, {}, std::move(text)});
}
void Input::InjectKey(Key key) {
    _queue.push_back({EventType::Key, {}, {}, key});
}
void Input::InjectQuit() {
    _queue.push_back({EventType::Quit, {}, {}});
}

// Empties SDL's queue into ours, converting positions to game-area pixels on the way. Positions
// are fixed here, so an event held over to a later frame keeps the place it had under the size at
// reading time.
void Input::ReadDevice() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                _queue.push_back({EventType::Quit, {}, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches drive the pointer through their own events; SDL's mouse copies of them are dropped.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                    break;
                }
                Vec2 at = _display->WindowToGameArea(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                _queue.push_back({event.type == SDL_MOUSEBUTTONDOWN ? EventType::Down : EventType::Up, at, {}});
                break;
            }
            case SDL_MOUSEMOTION:
                // While a finger drives the pointer, mouse movement is ignored so that the two do
                // not pull the position back and forth.
                if (event.motion.which != SDL_TOUCH_MOUSEID && _finger < 0) {
                    _queue.push_back({EventType::Move,
                                      _display->WindowToGameArea(
                                          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}),
                                      {}});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto finger = static_cast<int64_t>(event.tfinger.fingerId);
                // The first finger to land becomes the pointer, provided nothing is held, and
                // later fingers are ignored until it lifts. If finger A is down and B lands, B's
                // events fail the id comparison and are dropped.
                if (event.type == SDL_FINGERDOWN && _finger < 0 && !_held) {
                    _finger = finger;
                } else if (finger != _finger) {
                    break;
                }
                Vec2 at = _display->NormalizedWindowToGameArea({event.tfinger.x, event.tfinger.y});
                EventType type = event.type == SDL_FINGERDOWN ? EventType::Down
                                 : event.type == SDL_FINGERUP ? EventType::Up
                                                              : EventType::Move;
                if (type == EventType::Up) {
                    // Freed at reading time, before the Up is applied, so a new touch later in the
                    // same batch can claim the pointer if `_held` is still false.
                    _finger = -1;
                }
                _queue.push_back({type, at, {}});
                break;
            }
            case SDL_WINDOWEVENT:
                // Losing the pointer or the focus could mean that the release is never reported,
                // so both are queued as a Leave, which ends a press.
                if (event.window.event == SDL_WINDOWEVENT_LEAVE || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    _queue.push_back({EventType::Leave, {}, {}});
                }
                break;
            case SDL_MOUSEWHEEL: {
                // A flipped direction means that SDL reports the opposite sign; multiplying by -1
                // gives both settings the same meaning.
                float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                _queue.push_back({EventType::Wheel, Vec2{event.wheel.preciseX, event.wheel.preciseY} * sign, {}});
                break;
            }
            case SDL_TEXTINPUT:
                _queue.push_back({EventType::Text, {}, event.text.text});
                break;
            case SDL_KEYDOWN: {
                Key key;
                if (TranslateKey(event.key.keysym.sym, key)) {
                    _queue.push_back({EventType::Key, {}, {}, key});
                }
                break;
            }
            default:
                break;
        }
    }
}

// Applies one event, or returns false to keep it for the next frame. `changedThisFrame` is shared
// by all calls in a frame and lets one press or release through. A quick tap with Down and Up in
// one batch thus shows as pressed in one frame and released in the next, where code that looks
// once per frame would otherwise find the button already up.
bool Input::Apply(const Event& event, bool& changedThisFrame) {
    switch (event.type) {
        case EventType::Down:
            // A second Down during a hold only moves the pointer; it raises no new press and does
            // not use up the frame's one change.
            if (_held) {
                _position = event.position;
                return true;
            }
            if (changedThisFrame) {
                return false;
            }
            changedThisFrame = true;
            _position = event.position;
            _held = true;
            _pressed = true;
            return true;
        case EventType::Up:
        case EventType::Leave:
            // With nothing held there is no release to report. An Up still moves the pointer,
            // while a Leave carries no position and is ignored.
            if (!_held) {
                if (event.type == EventType::Up) {
                    _position = event.position;
                }
                return true;
            }
            if (changedThisFrame) {
                return false;
            }
            changedThisFrame = true;
            if (event.type == EventType::Up) {
                _position = event.position;
            } else {
                // Lets go of the finger as well, so its remaining movements are dropped and the
                // next touch can start a new press.
                _finger = -1;
            }
            _held = false;
            _released = true;
            return true;
        case EventType::Move:
            _position = event.position;
            return true;
        case EventType::Wheel:
            _wheel += event.position;
            return true;
        case EventType::Text:
            // Appended because several text events can arrive in one frame; their order is kept.
            _text += event.text;
            return true;
        case EventType::Key:
            _keys.push_back(event.key);
            return true;
        case EventType::Quit:
            _quit = true;
            return true;
    }
    return true;
}

void Input::BeginFrame(Engine& engine) {
    // These results last one frame and are cleared before new events are applied. `_held` and
    // `_position` are left alone, since a hold can span many frames.
    _pressed = false;
    _released = false;
    _text.clear();
    _keys.clear();
    _wheel = {};
    // Pumping first lets SDL take in a pending resize, which the refresh below then picks up.
    SDL_PumpEvents();
    _display->Refresh();  // before the events are read, so that their positions use the current size
    ReadDevice();
    bool changed = false;
    while (!_queue.empty()) {
        // The event is removed only after it has been applied, so a refused one stays at the front
        // and is tried first next frame. Down, Up, Down in one batch therefore takes three frames.
        if (!Apply(_queue.front(), changed)) {
            break;  // the rest waits for the next frame, in order
        }
        _queue.pop_front();
    }
}

}  // namespace eng
