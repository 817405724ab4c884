/*
 * Prepares authored keyframe clips and samples their tracks. The registered loader fills a clip
 * from its JSON record and prepares it before handing it out. Sampling finds its place by binary
 * search, so it depends on the time order that Prepare establishes; a clip assembled in code needs
 * the same call first.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/content/scene_loader.h"

namespace eng {
namespace {

/// Puts items in time order, equal times keeping their order.
template <class Item>
void SortByTime(std::vector<Item>& items) {
    // An insertion sort: the strict comparison never swaps equal times, and a list already in
    // order takes a single pass.
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t j = i; j > 0 && items[j].time < items[j - 1].time; --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
}

}  // namespace

void AnimationClip::Prepare(std::string_view place) {
    float last = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        AnimationTrack& track = tracks[i];
        // Errors name the track by its index, as in "cat.json: tracks/0: a track needs keys".
        std::string where = std::string(place) + "tracks/" + std::to_string(i);
        if (track.keys.empty()) {
            throw ContentError(where + ": a track needs keys");
        }
        SortByTime(track.keys);
        for (const AnimationKey& key : track.keys) {
            if (key.time < 0) {
                throw ContentError(where + ": a key's time cannot be negative");
            }
            if (track.property == AnimatedProperty::Sprite && key.sprite == nullptr) {
                throw ContentError(where + ": every key of a sprite track needs a sprite");
            }
        }
        // The keys are sorted by now, so the back one is the latest.
        last = std::max(last, track.keys.back().time);
    }
    SortByTime(events);
    for (const AnimationEvent& event : events) {
        if (event.time < 0) {
            throw ContentError(std::string(place) + "events: an event's time cannot be negative");
        }
        last = std::max(last, event.time);
    }
    if (length < 0) {
        throw ContentError(std::string(place) + "length: cannot be negative");
    }
    // Zero stands for a length left out. A given length is kept even when keys lie beyond it:
    // length 2 with a key at 3 stays 2.
    if (length == 0) {
        length = last;
    }
}

AnimationValue SampleTrack(const AnimationTrack& track, float time) {
    AnimationValue result;
    const auto& keys = track.keys;
    if (keys.empty()) {
        return result;
    }
    auto take = [&](const AnimationKey& key) {
        result.value = key.value;
        result.vector = key.vector;
        result.color = key.color;
        result.sprite = key.sprite;
    };
    // Finds the first key strictly later than the time, so among keys with equal times the last
    // wins. With keys at 0, 1, 1 and 3, time 1 starts from the second key at 1.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
    if (after == keys.begin()) {
        take(keys.front());
        return result;
    }
    if (after == keys.end()) {
        take(keys.back());
        return result;
    }
    const AnimationKey& from = *(after - 1);
    const AnimationKey& to = *after;
    take(from);  // sprites hold until the next key
    float span = to.time - from.time;
    // The share of the way between the two keys: for keys at 1 and 3, time 1.5 gives 0.25.
    float t = span > 0 ? (time - from.time) / span : 1.f;
    // The earlier key's ease shapes the segment, so the ease of a track's last key has no effect.
    float e = Evaluate(from.ease == Ease::Unset ? Ease::Linear : from.ease, t);
    result.value = Lerp(from.value, to.value, e);
    result.vector = Lerp(from.vector, to.vector, e);
    result.color = {Lerp(from.color.r, to.color.r, e), Lerp(from.color.g, to.color.g, e),
                    Lerp(from.color.b, to.color.b, e), Lerp(from.color.a, to.color.a, e)};
    return result;
}

void RegisterAnimationClipLoader(Engine& engine) {
    auto* loader = &engine.GetModule<SceneLoader>();
    // The lambda holds the scene loader by plain pointer, so that module must outlive the
    // registration.
    engine.GetModule<Content>().RegisterLoader<AnimationClip>({".json"}, [loader](const AssetSource& source) {
        auto clip = std::make_shared<AnimationClip>();
        loader->ReadRecord(source.key, [&](Fields& fields) { clip->Describe(fields); });
        clip->Prepare(source.key + ".json: ");
        return clip;
    });
}

}  // namespace eng
