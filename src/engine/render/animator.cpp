/*
 * Plays named clips on the parts of an object. Play chooses a state, resolves each track to a
 * binding and returns parts the new clip does not drive to their remembered rest values. Update
 * then advances the time, collects the events passed, poses the parts and announces the events
 * last. The entries of _trackBindings run parallel to the clip's tracks and index into _bindings,
 * which is kept across states so that rest values survive a change of clip. The time runs on
 * without wrapping; sampling and event collection fold it into the clip's length themselves.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

constexpr int kMostRoundsPerFrame = 64;

bool IsSelf(const std::string& path) {
    return path.empty() || path == ".";
}

}  // namespace

void Animator::Describe(Fields& fields) {
    fields.Add("states", _states);
    fields.Add("defaultState", _defaultState);
    fields.Add("speed", _speed);
    fields.Add("unscaledTime", _unscaledTime);
}

void Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    if (clip == nullptr) {
        throw Error("An animator state needs a clip");
    }
    // A state with the same name is replaced, and the new one goes to the end of the list. That
    // can change which state is first, and so what Start plays without a default.
    std::erase_if(_states, [&](const AnimatorState& state) { return state.name == name; });
    AnimatorState state;
    state.name = std::move(name);
    state.clip = Asset<AnimationClip>(std::move(clip), {});
    state.speed = speed;
    _states.push_back(std::move(state));
}

// The pointer leads into _states, so it holds only until states are added or removed.
const AnimatorState* Animator::Find(std::string_view name) const {
    for (const AnimatorState& state : _states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::Start() {
    // A state played before Start stays in charge, and an animator without states does nothing.
    if (!_current.empty() || _states.empty()) {
        return;
    }
    if (!_defaultState.empty() && !HasState(_defaultState)) {
        throw Error("Animator has no default state '" + _defaultState + "'");
    }
    Play(_defaultState.empty() ? _states.front().name : _defaultState);
}

// Finds or creates the binding for a path and property, and returns an index because the vector
// may reallocate as it grows. The rest value is taken when the part is first bound, before the
// clip poses it through this binding.
size_t Animator::Bind(const std::string& path, AnimatedProperty property) {
    for (size_t i = 0; i < _bindings.size(); ++i) {
        // A live binding is reused as it is; reading its rest value again would record an animated
        // pose.
        if (_bindings[i].path == path && _bindings[i].property == property && _bindings[i].object) {
            return i;
        }
    }
    Binding binding;
    binding.path = path;
    binding.property = property;
    GameObject* part = IsSelf(path) ? &Object() : Object().Find(path);
    // A part that is not found still gets a binding, which keeps indexes in step with the tracks.
    // Apply skips it, and a later Play that binds the same path looks for the part again.
    if (part != nullptr) {
        binding.object = Ref<GameObject>::To(*part);
        for (const auto& component : part->Components()) {
            if (auto* target = dynamic_cast<IColorTarget*>(component.get());
                target != nullptr && !component->IsDestroyed()) {
                binding.color = Ref<IColorTarget>::FromOwner(component, target);
                break;
            }
        }
        binding.sprite = part->GetComponent<SpriteRenderer>();
        const Transform& transform = part->GetTransform();
        binding.rest.vector = property == AnimatedProperty::Scale ? transform.LocalScale() : transform.LocalPosition();
        binding.rest.value = transform.LocalRotation();
        if (auto* color = binding.color.Get()) {
            binding.rest.color = color->GetColor();
            // Rotation and alpha share this field, so the rotation read above gives way to the
            // alpha on alpha tracks.
            binding.rest.value = property == AnimatedProperty::Alpha ? binding.rest.color.a : binding.rest.value;
        }
        if (auto* sprite = binding.sprite.Get()) {
            binding.rest.sprite = sprite->GetSprite();
        }
    }
    // A part found again replaces the binding of the one that is gone.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i].path == path && _bindings[i].property == property) {
            // Replacing in place keeps the indexes already handed out valid.
            _bindings[i] = std::move(binding);
            return i;
        }
    }
    _bindings.push_back(std::move(binding));
    return _bindings.size() - 1;
}

void Animator::Apply(Binding& binding, const AnimationValue& value) {
    GameObject* part = binding.object.Get();
    if (part == nullptr) {
        return;
    }
    Transform& transform = part->GetTransform();
    switch (binding.property) {
        case AnimatedProperty::Position:
            transform.SetLocalPosition(value.vector);
            break;
        case AnimatedProperty::Rotation:
            transform.SetLocalRotation(value.value);
            break;
        case AnimatedProperty::Scale:
            transform.SetLocalScale(value.vector);
            break;
        case AnimatedProperty::Color:
            if (auto* color = binding.color.Get()) {
                color->SetColor(value.color);
            }
            break;
        case AnimatedProperty::Alpha:
            if (auto* color = binding.color.Get()) {
                // Starts from the current colour, so only the alpha changes.
                color->SetColor(color->GetColor().WithAlpha(value.value));
            }
            break;
        case AnimatedProperty::Sprite:
            if (auto* sprite = binding.sprite.Get()) {
                sprite->SetSprite(value.sprite);
            }
            break;
    }
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // Both checks come before any member changes, so a throw leaves the running state as it was.
    const AnimatorState* found = Find(state);
    if (found == nullptr) {
        throw Error("Animator has no state '" + std::string(state) + "'");
    }
    if (found->clip.Get() == nullptr) {
        throw Error("Animator state '" + std::string(state) + "' has no clip");
    }
    _current = found->name;
    _clip = found->clip.Get();
    _stateSpeed = found->speed;
    // Negative and non-finite starts become 0, while values above 1 are kept: 2.5 on a clip of 2
    // seconds starts at 5 seconds.
    float start = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.f) : 0.f;
    _time = start * _clip->length;

    std::vector<size_t> used;
    _trackBindings.clear();
    for (const AnimationTrack& track : _clip->tracks) {
        // An empty path and "." are brought to one form, so they share a binding.
        size_t index = Bind(IsSelf(track.path) ? std::string() : track.path, track.property);
        _trackBindings.push_back(index);
        used.push_back(index);
    }
    // Rest values go on before the new pose is sampled. In the other order, restoring a colour
    // could overwrite an alpha the new clip had just set on the same part.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        if (std::find(used.begin(), used.end(), i) == used.end()) {
            Apply(_bindings[i], _bindings[i].rest);
        }
    }
    // Shows the new pose at once instead of at the next Update.
    Sample();
}

// Exceeds 1 once the time runs past the length: 1.25 in a looping clip is a quarter into the
// second round.
float Animator::NormalizedTime() const {
    return _clip != nullptr && _clip->length > 0 ? _time / _clip->length : 0.f;
}

void Animator::Sample() {
    if (_clip == nullptr) {
        return;
    }
    float length = _clip->length;
    float at = _time;
    if (_clip->loop && length > 0) {
        // Time 7 in a clip of 3 seconds samples at 1.
        at = std::fmod(_time, length);
    } else {
        // Past its end, a clip that does not loop holds its last pose.
        at = std::min(_time, length);
    }
    for (size_t i = 0; i < _clip->tracks.size() && i < _trackBindings.size(); ++i) {
        Apply(_bindings[_trackBindings[i]], SampleTrack(_clip->tracks[i], at));
    }
}

void Animator::PassEvents(const AnimationClip& clip, float from, float to, std::vector<std::string>& passed) const {
    float length = clip.length;
    // The negated comparison also turns away NaN.
    if (clip.events.empty() || !(to > from)) {
        return;
    }
    if (!clip.loop || length <= 0) {
        // Events in [from, to), and those at the very end once it is reached.
        for (const AnimationEvent& event : clip.events) {
            // The half-open range announces an event on a frame boundary once: with steps 0 to 0.5
            // and 0.5 to 1, one at 0.5 falls in the second. An event at the very end needs the
            // extra case, where from < length stops it repeating.
            if (event.time >= from && (event.time < to || (to >= length && event.time <= length && from < length))) {
                passed.push_back(event.name);
            }
        }
        return;
    }
    // With length 3, going from 2.5 to 6.5 visits rounds 0 to 2: an event at 0 is announced for 3
    // and 6, one at 1.5 for 4.5.
    auto firstRound = static_cast<int64_t>(std::floor(from / length));
    // Bounds the work and the number of names when a step spans very many rounds of a short clip.
    auto lastRound = std::min(static_cast<int64_t>(std::floor(to / length)), firstRound + kMostRoundsPerFrame);
    for (int64_t round = firstRound; round <= lastRound; ++round) {
        float base = static_cast<float>(round) * length;
        for (const AnimationEvent& event : clip.events) {
            float at = base + event.time;
            if (at >= from && at < to) {
                passed.push_back(event.name);
            }
        }
    }
}

void Animator::Update() {
    if (_clip == nullptr) {
        return;
    }
    Time& time = GetEngine().GetTime();
    float dt = _unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    float step = dt * _speed * _stateSpeed;
    // A zero, negative or non-finite step leaves both time and pose alone, so clips do not run
    // backwards.
    if (!(step > 0) || !std::isfinite(step)) {
        return;
    }
    float from = _time;
    _time += step;
    // Holds copies of the names, so the list does not depend on the clip while listeners run.
    std::vector<std::string> passed;
    PassEvents(*_clip, from, _time, passed);
    Sample();
    // Listeners may play another state or destroy this object: the pose and the list are settled before.
    auto self = Ref<Animator>::To(*this);
    for (const std::string& name : passed) {
        // Checked before each name, since the previous listener may have destroyed this object. If
        // a listener only plays another state, the remaining names are still announced.
        if (!self) {
            break;
        }
        _events.OnNext(name);
    }
}

}  // namespace eng
