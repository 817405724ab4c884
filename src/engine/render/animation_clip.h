#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/tween/ease.h"

namespace eng {

/// What an animation track moves on its part.
enum class AnimatedProperty {
    Position,  // the local position: keys' `vector`
    Rotation,  // the local rotation in degrees: keys' `value`
    Scale,     // the local scale: keys' `vector`
    Color,     // the colour of the part's first renderer or other coloured component: keys' `color`
    Alpha,     // only that colour's alpha: keys' `value`
    Sprite,    // the sprite of the part's sprite renderer: keys' `sprite`, held until the next key
};
template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::array values{
        std::pair{AnimatedProperty::Position, "Position"}, std::pair{AnimatedProperty::Rotation, "Rotation"},
        std::pair{AnimatedProperty::Scale, "Scale"},       std::pair{AnimatedProperty::Color, "Color"},
        std::pair{AnimatedProperty::Alpha, "Alpha"},       std::pair{AnimatedProperty::Sprite, "Sprite"}};
};

/// A value at a time. `ease` shapes the way from this key to the next (linear when unset).
struct AnimationKey {
    float time = 0;
    float value = 0;
    Vec2 vector;
    Color color;
    std::shared_ptr<Sprite> sprite;
    Ease ease = Ease::Linear;

    void Describe(Fields& fields) {
        fields.Add("time", time);
        fields.Add("value", value);
        fields.Add("vector", vector);
        fields.Add("color", color);
        fields.Add("sprite", sprite);
        fields.Add("ease", ease);
    }
};

/// Keys of one property on one part: `path` names a child of the animated object ("Body/Eyes"); empty or "."
/// is the object itself.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;

    void Describe(Fields& fields) {
        fields.Add("path", path);
        fields.Add("property", property);
        fields.Add("keys", keys);
    }
};

/// A name that the animator announces when its clip passes the time.
struct AnimationEvent {
    float time = 0;
    std::string name;

    void Describe(Fields& fields) {
        fields.Add("time", time);
        fields.Add("name", name);
    }
};

/// Keyframed tracks on the parts of an object, authored in JSON under content/ (e.g. "animations/cat/sleep"):
///
///     {"loop": true, "length": 3,
///      "tracks": [{"path": "Body", "property": "Scale",
///                  "keys": [{"time": 0, "vector": [1, 1], "ease": "InOutSine"},
///                           {"time": 1.5, "vector": [1.04, 0.97], "ease": "InOutSine"},
///                           {"time": 3, "vector": [1, 1]}]}],
///      "events": [{"time": 1.5, "name": "snore"}]}
///
/// The length, when left out, is the time of the last key or event.
struct AnimationClip {
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    void Describe(Fields& fields) {
        fields.Add("length", length);
        fields.Add("loop", loop);
        fields.Add("tracks", tracks);
        fields.Add("events", events);
    }

    /// Puts keys and events in time order and settles the length. Raises `ContentError` starting with `place`
    /// for a track without keys, a sprite track with a key that names no sprite, a negative time or length.
    void Prepare(std::string_view place);
};

/// A track's value at `time` seconds (before the first key: the first; after the last: the last). Only the
/// member that the track's property uses is meaningful.
struct AnimationValue {
    float value = 0;
    Vec2 vector;
    Color color;
    std::shared_ptr<Sprite> sprite;
};
[[nodiscard]] AnimationValue SampleTrack(const AnimationTrack& track, float time);

/// Lets `Content::Load<AnimationClip>(key)` read clips from `.json` files (the scene loader must be a module).
void RegisterAnimationClipLoader(Engine& engine);

}  // namespace eng
