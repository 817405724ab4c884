/*
 * Builds tween cores, keeps them in one list in the order they were made, and steps them once per
 * `Animate` call. The factory methods wrap a target in getter and setter closures, and the start
 * value is read through the getter only when the core first plays. `Animate` adds the frame's time
 * to each top-level core and hands the result to `PlayTo`; `Prune` then drops cores that ended or
 * went into a sequence. Cores with a parent are skipped throughout, because their sequence plays
 * and ends them.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/tween/tween_core.h"

namespace eng {
namespace {

Vec2 LerpVec2(const Vec2& a, const Vec2& b, float t) {
    return Lerp(a, b, t);
}
float LerpFloat(const float& a, const float& b, float t) {
    return Lerp(a, b, t);
}
Color LerpColor(const Color& a, const Color& b, float t) {
    // Clamped after blending, so an end channel of 1.5 reached from 0.5 shows 1 from the halfway
    // point on.
    return {Clamp01(Lerp(a.r, b.r, t)), Clamp01(Lerp(a.g, b.g, t)), Clamp01(Lerp(a.b, b.b, t)),
            Clamp01(Lerp(a.a, b.a, t))};
}

// Weak, so the closures that capture it do not keep the object alive.
std::weak_ptr<Managed> OwnerOf(Transform& transform) {
    return transform.Object().weak_from_this();
}

/// The object again, raising when it is gone: the accessors of a transform tween go through it.
Transform& Live(const std::weak_ptr<Managed>& owner) {
    auto held = owner.lock();
    if (held == nullptr || held->IsDestroyed()) {
        throw DestroyedError("Tween target was destroyed");
    }
    // The cast relies on `owner` coming from `OwnerOf`. `held` is released on return, so callers
    // use the reference at once and fetch it again at each step.
    return static_cast<GameObject*>(held.get())->GetTransform();
}

}  // namespace

Tweens::~Tweens() {
    KillAll();
}

template <class Core>
std::shared_ptr<Core> Tweens::Make(float duration) {
    auto core = std::make_shared<Core>();
    core->engine = _engine;
    core->createdFrame = _engine->GetTime().FrameCount();
    // Negative, infinite and NaN durations become 0. `LoopCount` is then 1 whatever loops are set,
    // so a tween without length cannot loop without end.
    core->duration = std::isfinite(duration) ? static_cast<double>(std::max(0.f, duration)) : 0.0;
    _tweens.push_back(core);
    return core;
}

template <class T>
Tween Tweens::MakeValue(const std::weak_ptr<Managed>& link, std::function<T()> getter,
                        std::function<void(const T&)> setter, T end, float duration) {
    auto core = Make<detail::ValueTween<T>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = end;
    if constexpr (std::is_same_v<T, Vec2>) {
        core->lerp = &LerpVec2;
    } else if constexpr (std::is_same_v<T, Color>) {
        core->lerp = &LerpColor;
    } else {
        core->lerp = &LerpFloat;
    }
    Tween tween(core);
    // `To` passes an empty link, which counts as expired; its tween stays untied until `SetLink`
    // is called.
    if (!link.expired()) {
        tween.SetLinkOwner(link);
    }
    return tween;
}

Tween Tweens::Move(Transform& transform, Vec2 position, float duration) {
    auto owner = OwnerOf(transform);
    return MakeValue<Vec2>(
        owner, [owner] { return Live(owner).Position(); }, [owner](const Vec2& v) { Live(owner).SetPosition(v); },
        position, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float value, float duration) {
    auto owner = OwnerOf(transform);
    return MakeValue<float>(
        owner, [owner] { return Live(owner).LocalPosition().x; },
        [owner](const float& x) {
            // The other coordinate is read afresh at each step, so a `LocalMoveY` on the same
            // transform can run alongside.
            auto& live = Live(owner);
            live.SetLocalPosition({x, live.LocalPosition().y});
        },
        value, duration);
}

Tween Tweens::LocalMoveY(Transform& transform, float value, float duration) {
    auto owner = OwnerOf(transform);
    return MakeValue<float>(
        owner, [owner] { return Live(owner).LocalPosition().y; },
        [owner](const float& y) {
            auto& live = Live(owner);
            live.SetLocalPosition({live.LocalPosition().x, y});
        },
        value, duration);
}

Tween Tweens::Scale(Transform& transform, Vec2 scale, float duration) {
    auto owner = OwnerOf(transform);
    return MakeValue<Vec2>(
        owner, [owner] { return Live(owner).LocalScale(); }, [owner](const Vec2& v) { Live(owner).SetLocalScale(v); },
        scale, duration);
}

Tween Tweens::Rotate(Transform& transform, float degrees, float duration) {
    auto owner = OwnerOf(transform);
    return MakeValue<float>(
        owner, [owner] { return Live(owner).Rotation(); }, [owner](const float& a) { Live(owner).SetRotation(a); },
        degrees, duration);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    auto owner = OwnerOf(transform);
    auto core = Make<detail::ShakeTween>(duration);
    core->getter = [owner] { return Live(owner).LocalRotation(); };
    core->setter = [owner](float a) { Live(owner).SetLocalRotation(a); };
    // Ten swings a second over 0.5 seconds give 5 swings and 6 offsets. At least 2 swings are
    // needed for one offset between the two zero ends.
    int swings = std::max(2, static_cast<int>(std::ceil(static_cast<float>(std::max(vibrato, 1)) * duration)));
    float spread = Clamp(randomness, 0, 180) / 180;
    auto& random = _engine->GetRandom();
    core->offsets.assign(static_cast<size_t>(swings) + 1, 0.f);
    for (int i = 1; i < swings; ++i) {
        float fade = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.f;
        float side = i % 2 == 1 ? 1.f : -1.f;
        // With 5 swings, strength 10, randomness 90 and a random value of 0.5, the first offset is
        // 1 * 10 * 0.8 * (1 - 0.5 * 0.5) = 6 degrees; the second has fade 0.6 and the opposite
        // sign.
        core->offsets[static_cast<size_t>(i)] = side * strength * fade * (1 - spread * random.Value());
    }
    Tween tween(core);
    tween.SetLinkOwner(owner);
    return tween;
}

Tween Tweens::Fade(const Ref<IColorTarget>& target, float alpha, float duration) {
    // Only alpha is replaced in the target's current colour, so changes made to the other channels
    // during the fade are kept.
    return MakeValue<float>(
        target.Owner(), [target] { return target->GetColor().a; },
        [target](const float& a) { target->SetColor(target->GetColor().WithAlpha(Clamp01(a))); }, alpha, duration);
}

Tween Tweens::Tint(const Ref<IColorTarget>& target, Color color, float duration) {
    return MakeValue<Color>(
        target.Owner(), [target] { return target->GetColor(); }, [target](const Color& c) { target->SetColor(c); },
        color, duration);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return MakeValue<float>(
        {}, std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, endValue, duration);
}

Sequence Tweens::NewSequence() {
    return Sequence(Make<detail::SequenceCore>(0));
}

int Tweens::Kill(const Managed& target, bool complete) {
    // Collected before any is ended, since completion callbacks may make tweens and so grow
    // `_tweens` during the loop.
    std::vector<std::shared_ptr<detail::TweenCore>> tied;
    for (auto& core : _tweens) {
        if (!core->ended && core->parent == nullptr && core->IsTiedTo(target)) {
            tied.push_back(core);
        }
    }
    for (auto& core : tied) {
        Tween(core).Kill(complete);
    }
    return static_cast<int>(tied.size());
}

void Tweens::KillAll() {
    // Ending resumes waiters, which may make new tweens: end those too, a few rounds at most.
    for (int round = 0; round < 8 && !_tweens.empty(); ++round) {
        // Taking the list out keeps the old cores alive in `all`, while tweens made during `End`
        // gather in `_tweens` for the next round.
        auto all = std::move(_tweens);
        _tweens.clear();
        for (auto& core : all) {
            if (core->parent == nullptr) {
                core->End(false);
            }
        }
    }
}

size_t Tweens::ActiveCount() const {
    // Ended cores stay in the list until the next `Prune`, so they are filtered out here.
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                             [](auto& core) { return !core->ended && core->parent == nullptr; }));
}

void Tweens::Animate(Engine& engine) {
    auto& time = engine.GetTime();
    uint64_t frame = time.FrameCount();
    // Tweens made during this pass are appended and wait for the next frame.
    size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // An index and a copied pointer stay good when a callback makes a tween and the vector
        // reallocates.
        auto core = _tweens[i];
        // A tween made in frame 10 takes its first step in frame 11.
        if (core->ended || core->parent != nullptr || core->createdFrame >= frame) {
            continue;
        }
        if (core->TargetsLost()) {
            core->End(false);
            continue;
        }
        float step = core->mode == TimeMode::Scaled ? time.DeltaTime() : time.UnscaledDeltaTime();
        core->elapsed += static_cast<double>(step);
        // Three loops of 0.5 seconds end at 1.5, so an elapsed 1.52 plays to 1.5. Without an end
        // the limit is infinity and never cuts in.
        core->PlayTo(std::min(core->elapsed, core->FullDuration()));
    }
    Prune();
}

void Tweens::Prune() {
    // A sequence's items hold their own pointers to its tweens, so dropping them here does not
    // destroy them.
    std::erase_if(_tweens, [](auto& core) { return core->ended || core->parent != nullptr; });
}

void Tweens::Shutdown(Engine& engine) {
    KillAll();
}

}  // namespace eng
