#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace lv {

/// Writes "v." and the game's version into the text label on its object when it is created.
class ApplicationVersionText final : public eng::Component {
public:
    void Awake() override;
};

/// Tints two sprites together through two colours when its scene starts: to the first over `duration`, then to
/// the second over `duration2`.
class PromoSceneAnimation final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnDestroy() override { _sequence.Kill(); }

private:
    eng::Color _fistStage{1, 1, 1, 1};
    eng::Color _secondStage{1, 1, 1, 1};
    float _duration = 1;
    float _duration2 = 1;
    eng::Ref<eng::SpriteRenderer> _ds1, _ds2;
    eng::Sequence _sequence;
};

/// Switches on its own UI event system only when no other is at work. Every scene of this game shares the one of
/// the engine, so the authored one stays off.
class EventSystemEnabler final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("evenSystem", _evenSystem); }
    void Start() override;

private:
    eng::Ref<eng::GameObject> _evenSystem;
};

}  // namespace lv
