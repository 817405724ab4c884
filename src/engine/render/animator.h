#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/reactive/observable.h"
#include "engine/render/animation_clip.h"
#include "engine/scene/color_target.h"
#include "engine/scene/component.h"

namespace eng {

class SpriteRenderer;

/// A named clip that the animator can play.
struct AnimatorState {
    std::string name;
    Asset<AnimationClip> clip;
    /// Multiplies the animator's speed for this state.
    float speed = 1;

    void Describe(Fields& fields) {
        fields.Add("name", name);
        fields.Add("clip", clip);
        fields.Add("speed", speed);
    }
};

/// Plays one state's clip at a time on the parts of its object: a cat made of a body, a head and eyes breathes,
/// trembles, swells and bounces. It starts the default state (the first one when none is named) when it starts,
/// unless something was played before. Time runs scaled, or unscaled with `unscaledTime` (screens whose game
/// is paused).
///
/// The parts are found by the tracks' paths when a state starts to play. A part that is gone, or that lacks what
/// a track moves, is skipped while the rest plays on. Whatever a state leaves unanimated goes back to how it was
/// before any state moved it, so poses do not leak from one state into the next.
class Animator final : public Component {
public:
    void Describe(Fields& fields) override;
    void Start() override;
    void Update() override;

    void AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1);
    [[nodiscard]] bool HasState(std::string_view name) const;
    /// Starts the state from `normalizedTime` (0 its start, 1 its end) and shows its pose at once. Raises
    /// `Error` for a state it does not have.
    void Play(std::string_view state, float normalizedTime = 0);
    /// The playing state's name; empty before anything played.
    [[nodiscard]] const std::string& CurrentState() const { return _current; }
    [[nodiscard]] bool IsPlaying(std::string_view state) const { return !_current.empty() && _current == state; }
    /// Time into the state over its clip's length; a looping clip counts its rounds in the whole part.
    [[nodiscard]] float NormalizedTime() const;
    /// Seconds into the playing state, at its speed.
    [[nodiscard]] float StateTime() const { return _time; }

    [[nodiscard]] float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    [[nodiscard]] bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    /// The names of the clip events passed, as they pass.
    [[nodiscard]] const IObservable<std::string>& OnEvent() const { return _events; }

    /// Moves the parts to the playing state's pose at its current time.
    void Sample();

private:
    /// One property of one part, with its value before any state moved it.
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::Position;
        Ref<GameObject> object;
        Ref<IColorTarget> color;
        Ref<SpriteRenderer> sprite;
        AnimationValue rest;
    };
    [[nodiscard]] const AnimatorState* Find(std::string_view name) const;
    size_t Bind(const std::string& path, AnimatedProperty property);
    void Apply(Binding& binding, const AnimationValue& value);
    void PassEvents(const AnimationClip& clip, float from, float to, std::vector<std::string>& passed) const;

    std::vector<AnimatorState> _states;
    std::string _defaultState;
    float _speed = 1;
    bool _unscaledTime = false;

    std::string _current;
    std::shared_ptr<AnimationClip> _clip;  // the playing state's
    float _stateSpeed = 1;
    float _time = 0;
    std::vector<Binding> _bindings;
    std::vector<size_t> _trackBindings;  // the playing clip's tracks' bindings
    Subject<std::string> _events;
};

}  // namespace eng
