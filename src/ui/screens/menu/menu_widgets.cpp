/*
 * Small behaviours that single scene objects run when they start: a version label, a two-colour
 * tint of two sprites, and a switch for an authored event system. Each works alone and does
 * nothing when a reference it needs is missing.
 */
#include "ui/screens/menu/menu_widgets.h"

#include <string>

#include "core/config/version.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_system.h"

namespace lv {

void ApplicationVersionText::Awake() {
    if (auto label = Object().GetComponent<eng::Text>()) {
        label->SetText(std::string("v.") + kGameVersion);
    }
}

void PromoSceneAnimation::Describe(eng::Fields& fields) {
    fields.Add("fistStage", _fistStage);
    fields.Add("secondStage", _secondStage);
    fields.Add("duration", _duration);
    fields.Add("duration2", _duration2);
    fields.Add("ds1", _ds1);
    fields.Add("ds2", _ds2);
}

void PromoSceneAnimation::Awake() {
    if (!_ds1 || !_ds2) {
        return;
    }
    auto& tweens = eng::Tweens::Current();
    _sequence = tweens.NewSequence();
    // Append starts a step after the last one and Join runs beside it, so both sprites reach the
    // first colour before the second step begins.
    _sequence.Append(tweens.Tint(_ds1.As<eng::IColorTarget>(), _fistStage, _duration));
    _sequence.Join(tweens.Tint(_ds2.As<eng::IColorTarget>(), _fistStage, _duration));
    _sequence.Append(tweens.Tint(_ds1.As<eng::IColorTarget>(), _secondStage, _duration2));
    _sequence.Join(tweens.Tint(_ds2.As<eng::IColorTarget>(), _secondStage, _duration2));
}

void EventSystemEnabler::Start() {
    if (_evenSystem) {
        _evenSystem->SetActive(GetEngine().FindModule<eng::UiSystem>() == nullptr);
    }
}

}  // namespace lv
