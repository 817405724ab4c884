/*
 * Plays a list of commands against the running game by injecting pointer and text input, stepping
 * frames and checking what the game then shows. Run hands each command to Execute, which picks the
 * method for its kind. Time passes only through Frame, so the clock moves in fixed steps and an
 * error logged by the game surfaces at once. Lookups walk the loaded scenes afresh at each call
 * instead of keeping objects from one frame to the next. Failure travels as an exception: Run
 * reports the first one and drops the remaining commands.
 */
#include "driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "app/loader_lifetime_scope.h"
#include "core/states/async_state_machine.h"
#include "engine/content/content.h"
#include "engine/device/display.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_area.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_system.h"
#include "level/gameplay/solution_hint.h"
#include "ui/screens_core/animated_ui_panel.h"
#include "ui/screens_core/popup_service.h"
#include "ui/screens_core/ui_screen_service.h"

namespace lv::drive {

using eng::Vec2;

Driver::Driver(eng::Engine& engine, eng::VirtualClock& clock, std::ostream& out)
    : _engine(engine), _clock(clock), _out(out) {
    // Nobody watches: a picture is drawn only for a screenshot.
    _engine.GetModule<eng::Graphics>().SetDrawOnDemand(true);
}

// The clock moves before the engine runs, so the frame already sees the new time.
void Driver::Frame() {
    _clock.Advance(kFrame);
    _engine.RunFrame();
    if (_engine.ErrorCount() > _errorsBefore) {
        // Storing the new count before the throw means one logged error fails one frame, not the
        // next one too.
        _errorsBefore = _engine.ErrorCount();
        throw std::runtime_error("the game logged an error (see above)");
    }
}

void Driver::Wait(double seconds) {
    // The small subtraction absorbs rounding in the division: a quotient of 3.0000000001 gives 3
    // frames, not 4, while 3.2 still gives 4. Zero or negative seconds run no frame.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-9));
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
}

// The condition is tested before each frame, so one that already holds costs no time. It may store
// what it found, as Tap and Drag do; when this returns, the last call was the one that succeeded.
// An exception from the condition or from a frame ends the wait early.
void Driver::WaitFor(const std::function<bool()>& condition, const std::string& what) {
    for (double waited = 0; waited < kTimeout; waited += kFrame) {
        if (condition()) {
            return;
        }
        Frame();
    }
    // The loop ends right after a frame, so without this last test the result of that frame would
    // never be looked at.
    if (!condition()) {
        throw std::runtime_error("timed out after 30 s waiting for " + what);
    }
}

Vec2 Driver::ToScreen(Vec2 world) const {
    auto camera = _engine.GetModule<eng::Graphics>().MainCamera();
    if (!camera) {
        throw std::runtime_error("the scene has no camera");
    }
    return camera->WorldToScreen(world);
}

// Needs at least one point, since the press goes to the first. Drag meets this by starting with
// the object's position, HintPoints by throwing when it has none.
void Driver::Stroke(const std::vector<Vec2>& worldPoints, double holdSeconds) {
    auto& input = _engine.GetModule<eng::Input>();
    input.InjectPointerDown(ToScreen(worldPoints.front()));
    Frame();
    Wait(holdSeconds);
    float step = kFingerSpeed * static_cast<float>(kFrame);
    Vec2 at = worldPoints.front();
    for (size_t i = 1; i < worldPoints.size(); ++i) {
        Vec2 target = worldPoints[i];
        float length = Distance(at, target);
        // Rounding up keeps each move at or below the finger speed: a length of 2.5 steps takes 3
        // moves. Two equal points still give one move, which also avoids dividing by zero below.
        int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
        Vec2 from = at;
        for (int k = 1; k <= steps; ++k) {
            // Each point is computed from the fixed start of the segment, so rounding does not add
            // up and the last move lands on the target.
            at = eng::Lerp(from, target, static_cast<float>(k) / static_cast<float>(steps));
            // Converted anew for each frame, so the stroke keeps to its world path even if the
            // camera moves meanwhile.
            input.InjectPointerMove(ToScreen(at));
            Frame();
        }
    }
    input.InjectPointerUp(ToScreen(at));
    Frame();
    Frame();
}

// Walks parents before children and counts matches from 1, across all scenes in order. An inactive
// object hides its whole subtree. Returns null when there are fewer matches than the index asks
// for.
eng::GameObject* Driver::FindObject(const std::string& name, int index) const {
    int seen = 0;
    eng::GameObject* found = nullptr;
    std::function<void(eng::GameObject&)> visit = [&](eng::GameObject& object) {
        if (found != nullptr || !object.ActiveInHierarchy()) {
            return;
        }
        // The count goes up only when the name matches. A match that is not yet the wanted one
        // falls through to its children, which may bear the same name.
        if (object.Name() == name && ++seen == index) {
            found = &object;
            return;
        }
        for (auto& child : object.Children()) {
            visit(*child);
        }
    };
    for (auto& scene : _engine.GetWorld().Scenes()) {
        for (auto& root : scene->Roots()) {
            visit(*root);
        }
    }
    return found;
}

std::string Driver::CoverNote(const std::string& name, int index) const {
    auto* target = FindObject(name, index);
    if (target == nullptr) {
        return " (there is none)";
    }
    auto rect = target->GetComponent<eng::RectTransform>();
    if (!rect) {
        return "";
    }
    auto hit = _engine.GetModule<eng::UiSystem>().Raycast(rect->ScreenRect().Center());
    return hit ? " (" + hit->Path() + " is in front)" : " (nothing takes the finger there)";
}

// Gives the screen point to press, or nothing if an interface element is covered at its centre.
// Objects without a RectTransform get no such test: their position is just passed through the
// camera.
std::optional<Vec2> Driver::PressPoint(eng::GameObject& object) const {
    if (auto rect = object.GetComponent<eng::RectTransform>()) {
        Vec2 center = rect->ScreenRect().Center();
        // An interface element counts only where it is the front-most thing under the finger.
        auto hit = _engine.GetModule<eng::UiSystem>().Raycast(center);
        // The hit may be a child, such as the label on a button, so the search climbs from it
        // through its parents until it meets the object.
        for (auto* above = hit ? hit.Get() : nullptr; above != nullptr; above = above->Parent()) {
            if (above == &object) {
                return center;
            }
        }
        return std::nullopt;
    }
    return ToScreen(object.GetTransform().Position());
}

bool Driver::PanelAnimating() const {
    for (auto& scene : _engine.GetWorld().Scenes()) {
        for (auto& root : scene->Roots()) {
            for (auto& panel : root->GetComponentsInChildren<AnimatedUIPanel>()) {
                if (panel->IsAnimating()) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::optional<Vec2> Driver::PressableOf(const std::string& name, int index) const {
    // Of the objects of that name, the index-th that a finger can reach now: a screen on its way out may still
    // hold one of the same name under the screen that replaces it.
    int seen = 0;
    // Here i numbers all objects of the name and seen only the reachable ones: with the first
    // covered and the second free, index 1 yields the second. The loop ends when FindObject runs
    // out of matches.
    for (int i = 1;; ++i) {
        auto* candidate = FindObject(name, i);
        if (candidate == nullptr) {
            return std::nullopt;
        }
        if (auto point = PressPoint(*candidate); point && ++seen == index) {
            return point;
        }
    }
}

void Driver::Tap(const Command& command) {
    std::optional<Vec2> screen;
    WaitFor(
        [&] {
            // No point is taken while a panel animates, because the same coordinates serve for the
            // press and for the release a frame later.
            screen = PanelAnimating() ? std::nullopt : PressableOf(command.name, command.index);
            return screen.has_value();
        },
        command.name + " to be visible and uncovered" + CoverNote(command.name, command.index));
    auto& input = _engine.GetModule<eng::Input>();
    input.InjectPointerDown(*screen);
    Frame();
    input.InjectPointerUp(*screen);
    Frame();
}

// Takes the first hint that has any points, so a hint with an empty line does not hide a later
// one.
std::vector<Vec2> Driver::HintPoints() const {
    for (auto& scene : _engine.GetWorld().Scenes()) {
        for (auto& root : scene->Roots()) {
            for (auto& hint : root->GetComponentsInChildren<lv::SolutionHint>(true)) {
                if (auto points = hint->WorldPoints(); !points.empty()) {
                    return points;
                }
            }
        }
    }
    throw std::runtime_error("the level has no solution line");
}

bool Driver::HasVisibleText(const std::string& text) const {
    for (auto& scene : _engine.GetWorld().Scenes()) {
        for (auto& root : scene->Roots()) {
            for (auto& label : root->GetComponentsInChildren<eng::Text>()) {
                // A substring is enough, and case counts.
                if (label->GetText().find(text) != std::string::npos) {
                    return true;
                }
            }
        }
    }
    return false;
}

void Driver::Drag(const Command& command) {
    eng::GameObject* target = nullptr;
    WaitFor([&] { return (target = FindObject(command.name, command.index)) != nullptr; }, command.name);
    // The position is read only after the wait, and the command's points follow it, so the stroke
    // starts on the object itself. It only has to be active; whether something covers it is not
    // tested.
    std::vector<Vec2> points{target->GetTransform().Position()};
    points.insert(points.end(), command.points.begin(), command.points.end());
    Stroke(points, 0.2);
}

std::vector<Vec2> Driver::PressableControls() const {
    std::vector<Vec2> points;
    for (auto& scene : _engine.GetWorld().Scenes()) {
        for (auto& root : scene->Roots()) {
            for (auto& control : root->GetComponentsInChildren<eng::Selectable>()) {
                if (!control->IsInteractable()) {
                    continue;
                }
                if (auto point = PressPoint(control->Object())) {
                    points.push_back(*point);
                }
            }
        }
    }
    return points;
}

bool Driver::HasReachableList() const {
    for (auto& scene : _engine.GetWorld().Scenes()) {
        for (auto& root : scene->Roots()) {
            for (auto& list : root->GetComponentsInChildren<eng::ScrollArea>()) {
                if (PressPoint(list->Object())) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The state name comes first because Monkey recognises a level by the start of this string.
// CurrentName throws where no application container exists, and that becomes a place name of its
// own here.
std::string Driver::Whereabouts() const {
    try {
        return CurrentName(Command::Kind::ExpectState) + " on " + CurrentName(Command::Kind::ExpectScreen) +
               ", popup " + CurrentName(Command::Kind::ExpectPopup);
    } catch (const std::exception&) {
        return "a scene opened on its own";
    }
}

// Plays at random until the time is up, testing the limit only between rounds, so the last round
// may run past it. A dead end or a logged error throws, and then the list of visited places is not
// printed.
void Driver::Monkey(double seconds) {
    auto& random = _engine.GetRandom();
    auto& input = _engine.GetModule<eng::Input>();
    double end = _engine.GetTime().UnscaledTime() + seconds;
    double lastWayOn = _engine.GetTime().UnscaledTime();
    std::string lastPlace = Whereabouts();
    std::vector<std::string> visited{lastPlace};
    while (_engine.GetTime().UnscaledTime() < end) {
        auto controls = PressableControls();
        double now = _engine.GetTime().UnscaledTime();
        std::string place = Whereabouts();
        // A way on: something to press or scroll, a level to draw in, or a screen that changes by itself.
        if (!controls.empty() || place != lastPlace || place.starts_with("AppStateInGame") || HasReachableList()) {
            // Each sign of progress restarts the dead-end timer; only an unbroken stretch longer
            // than kDeadEnd counts as stuck.
            lastWayOn = now;
        }
        if (now - lastWayOn > kDeadEnd) {
            throw std::runtime_error(fmt::format("dead end: nothing to press for {:.0f} s in {}", kDeadEnd, place));
        }
        if (std::find(visited.begin(), visited.end(), place) == visited.end()) {
            visited.push_back(place);
        }
        lastPlace = place;
        int choice = random.Range(0, 10);
        if (choice < 5 && !controls.empty()) {
            // Relies on the integer Range leaving out its upper bound; otherwise the index could
            // fall one past the last control.
            Vec2 at = controls[static_cast<size_t>(random.Range(0, static_cast<int>(controls.size())))];
            input.InjectPointerDown(at);
            Frame();
            input.InjectPointerUp(at);
            Frame();
        } else {
            // Strokes in screen pixels: a level being swapped has no camera to aim through.
            eng::Rect area = _engine.GetModule<eng::Display>().GameArea();
            auto randomPoint = [&] { return Vec2{random.Range(0.f, area.width), random.Range(0.f, area.height)}; };
            Vec2 at = randomPoint();
            input.InjectPointerDown(at);
            Frame();
            if (random.Range(0, 2) == 0) {
                Wait(0.2);
            }
            int count = random.Range(1, 6);
            for (int i = 0; i < count; ++i) {
                Vec2 from = at;
                Vec2 to = randomPoint();
                // About 12 pixels a frame: a distance of 100 gives 8 moves of 12.5 each, and one
                // below 12 gives a single move.
                int steps = std::max(1, static_cast<int>(Distance(from, to) / 12));
                for (int k = 1; k <= steps; ++k) {
                    at = eng::Lerp(from, to, static_cast<float>(k) / static_cast<float>(steps));
                    input.InjectPointerMove(at);
                    Frame();
                }
            }
            input.InjectPointerUp(at);
            Frame();
        }
        Wait(static_cast<double>(random.Range(0.f, 1.f)));
    }
    _out << "monkey visited " << visited.size() << " places\n";
    for (auto& place : visited) {
        _out << "  " << place << "\n";
    }
}

// A SpriteRenderer takes precedence: if it has no sprite, the UiImage is not consulted. An empty
// string means that no picture is shown.
std::string Driver::ShownPicture(const eng::GameObject& object) const {
    const eng::Sprite* shown = nullptr;
    if (auto renderer = object.GetComponent<eng::SpriteRenderer>()) {
        shown = renderer->GetSprite().get();
    } else if (auto image = object.GetComponent<eng::UiImage>()) {
        shown = image->ShownSprite().get();
    }
    return shown != nullptr ? _engine.GetModule<eng::Content>().KeyOf(shown) : std::string{};
}

// For a real key, one active object of that name showing it is enough. For "none" the search is
// turned round: it looks for an object of that name that does show something, and finding one
// makes the answer false. So "none" also holds when no such object is active.
bool Driver::ShowsPicture(const std::string& name, const std::string& picture) const {
    bool none = picture == "none";
    std::function<bool(const eng::GameObject&)> visit = [&](const eng::GameObject& object) {
        if (!object.ActiveInHierarchy()) {
            return false;
        }
        if (object.Name() == name) {
            std::string key = ShownPicture(object);
            if (none ? !key.empty() : key == picture) {
                return true;
            }
        }
        for (auto& child : object.Children()) {
            if (visit(*child)) {
                return true;
            }
        }
        return false;
    };
    for (auto& scene : _engine.GetWorld().Scenes()) {
        for (auto& root : scene->Roots()) {
            if (visit(*root)) {
                return !none;
            }
        }
    }
    return none;
}

void Driver::Tree() {
    std::function<void(eng::GameObject&, int)> visit = [&](eng::GameObject& object, int depth) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        _out << std::string(static_cast<size_t>(depth) * 2, ' ') << object.Name();
        if (auto rect = object.GetComponent<eng::RectTransform>()) {
            eng::Rect r = rect->ScreenRect();
            _out << fmt::format(" [{:.0f} {:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
        } else {
            Vec2 p = object.GetTransform().Position();
            // Nine significant digits are enough to restore a float exactly, so printed positions
            // can be reused as stroke points.
            _out << fmt::format(" ({:.9g}, {:.9g})", p.x, p.y);
        }
        if (auto label = object.GetComponent<eng::Text>()) {
            _out << " \"" << label->GetText() << "\"";
        }
        if (std::string key = ShownPicture(object); !key.empty()) {
            _out << " <" << key << ">";
        }
        for (auto& component : object.Components()) {
            if (!component->TypeName().empty()) {
                _out << " " << component->TypeName();
            }
        }
        _out << "\n";
        for (auto& child : object.Children()) {
            visit(*child, depth + 1);
        }
    };
    for (auto& scene : _engine.GetWorld().Scenes()) {
        _out << "scene " << scene->Key() << "\n";
        for (auto& root : scene->Roots()) {
            visit(*root, 1);
        }
    }
}

void Driver::Execute(const Command& command) {
    using Kind = Command::Kind;
    switch (command.kind) {
        case Kind::Wait:
            Wait(command.seconds);
            break;
        case Kind::Stroke:
            Stroke(command.points);
            break;
        case Kind::Tap:
            Tap(command);
            break;
        case Kind::Drag:
            Drag(command);
            break;
        case Kind::Type:
            _engine.GetModule<eng::Input>().InjectText(command.name);
            Frame();
            break;
        case Kind::Screenshot:
            // The order matters: with drawing on demand, the request must come before the frame
            // that draws, and the picture can be saved only after it.
            _engine.GetModule<eng::Graphics>().RequestDraw();
            Frame();
            _engine.GetModule<eng::Graphics>().SaveScreenshot(command.name);
            break;
        case Kind::Tree:
            Tree();
            break;
        case Kind::Monkey:
            Monkey(command.seconds);
            break;
        case Kind::ExpectText:
            WaitFor([&] { return HasVisibleText(command.name); }, "a label with \"" + command.name + "\"");
            break;
        case Kind::ExpectPicture:
            WaitFor([&] { return ShowsPicture(command.name, command.picture); },
                    command.name + " showing " + command.picture);
            break;
        case Kind::StrokeHint:
            Stroke(HintPoints());
            break;
        case Kind::ExpectState:
        case Kind::ExpectScreen:
        // Names must match exactly. Expecting the popup "none" waits until no popup is open.
        case Kind::ExpectPopup: {
            std::string last;
            WaitFor(
                [&] {
                    last = CurrentName(command.kind);
                    return last == command.name;
                },
                command.name + " (it is " + CurrentName(command.kind) + ")");
            break;
        }
    }
}

namespace {

std::string BareName(const std::optional<std::type_index>& type) {
    if (!type) {
        return "none";
    }
    std::string name = eng::Demangle(type->name());
    auto colon = name.rfind("::");
    // For "app::ui::MenuScreen" the last "::" is at 7, so the name is cut from 9 and leaves
    // "MenuScreen".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::string Driver::CurrentName(Command::Kind kind) const {
    std::shared_ptr<eng::Container> root;
    for (auto& scene : _engine.GetWorld().Scenes()) {
        for (auto& object : scene->Roots()) {
            // Only root objects are examined, and the search does not stop at a match, so the last
            // scope that has a container wins.
            if (auto scope = object->GetComponent<LoaderLifetimeScope>(); scope && scope->Container()) {
                root = scope->Container();
            }
        }
    }
    if (!root) {
        throw std::runtime_error("a scene opened on its own has no application states, screens or popups");
    }
    switch (kind) {
        case Command::Kind::ExpectState: {
            auto* state = root->Resolve<IAppStateService>()->Machine().CurrentState();
            return state != nullptr ? StateName(*state) : "none";
        }
        case Command::Kind::ExpectScreen: {
            // The current type is read from the concrete service; if another implementation is
            // registered, the cast gives null and the answer is "none".
            auto screens = std::dynamic_pointer_cast<UiScreenService>(root->Resolve<IUiScreenService>());
            return BareName(screens ? screens->CurrentType() : std::nullopt);
        }
        default: {
            auto popups = std::dynamic_pointer_cast<PopupService>(root->Resolve<IPopupService>());
            return BareName(popups ? popups->CurrentType() : std::nullopt);
        }
    }
}

bool Driver::Run(const std::vector<Command>& commands) {
    // Errors logged before this call are taken as the baseline, so they do not fail the first
    // command.
    _errorsBefore = _engine.ErrorCount();
    for (auto& command : commands) {
        try {
            Execute(command);
        } catch (const std::exception& e) {
            _out << "line " << command.line << ": " << command.text << "\n  failed: " << e.what() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace lv::drive
