/*
 * Feeds a level's remaining ink and timer into a developer's overlay. Start takes the ink present
 * at that moment as the full amount and subscribes to both values; each ink change then becomes a
 * share of that amount, which sets the bar and the stars. Widgets that aren't attached are
 * skipped, so a partial overlay can be used. The editor's overlay only declares its fields.
 */
#include "level/lifecycle/dev_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "level/core/level_context.h"

namespace lv {

void DevUI::Describe(eng::Fields& fields) {
    fields.Add("basicGameplay", _basicGameplay);
    fields.Add("drawingResource", _drawingResource);
    fields.Add("timer", _timer);
    fields.Add("star1", _star1);
    fields.Add("star2", _star2);
    fields.Add("star3", _star3);
}

void DevUI::Start() {
    if (!_basicGameplay) {
        eng::LogWarning("No level attached to {}", Object().Name());
        return;
    }
    _maxDrawingResource = _basicGameplay->DrawingResourceRemaining().Value();
    _basicGameplay->DrawingResourceRemaining()
        .Subscribe([this](const float& remaining) { ShowDrawingResource(remaining); })
        .AddTo(*this);
    _basicGameplay->Timer()
        .Subscribe([this](const int& seconds) {
            if (_timer) {
                _timer->SetText(std::to_string(seconds));
            }
        })
        .AddTo(*this);
}

void DevUI::ShowDrawingResource(float remaining) {
    if (_maxDrawingResource <= 0 && remaining > 0) {
        _maxDrawingResource = remaining;  // the overlay started before the level measured its ink
    }
    // Until then the bar stays empty rather than dividing by zero.
    float ratio = _maxDrawingResource > 0 ? remaining / _maxDrawingResource : 0;
    if (_drawingResource) {
        _drawingResource->SetValue(ratio);
    }
    // The limits are exclusive: a ratio of 0.5 gives two stars, 0.33 already gives two and 0.66
    // three, while an empty bar keeps one.
    int stars = ratio < 0 ? 0 : ratio < 0.33f ? 1 : ratio < 0.66f ? 2 : 3;
    // Pointers to the members, so the loop tests and switches the fields themselves rather than
    // copies.
    eng::Ref<eng::GameObject>* shown[] = {&_star1, &_star2, &_star3};
    for (int i = 0; i < 3; ++i) {
        if (*shown[i]) {
            (*shown[i])->SetActive(i < stars);
        }
    }
}

void EditorDevUI::Describe(eng::Fields& fields) {
    fields.Add("playModeButton", _playModeButton);
    fields.Add("resetButton", _resetButton);
    fields.Add("saveButton", _saveButton);
    fields.Add("loadButton", _loadButton);
    fields.Add("startDrawingButton", _startDrawingButton);
    fields.Add("stopDrawingButton", _stopDrawingButton);
    fields.Add("levelConstructor", _levelConstructor);
}

}  // namespace lv
