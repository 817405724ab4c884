#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace eng {
class Button;
class Slider;
class Text;
}  // namespace eng

namespace lv {

class IMainLevelContext;

/// A developer's overlay for a level opened on its own: the ink left as a bar with the stars it would earn, and
/// the seconds of survival left.
class DevUI final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;

private:
    void ShowDrawingResource(float remaining);

    eng::Ref<IMainLevelContext> _basicGameplay;
    eng::Ref<eng::Slider> _drawingResource;
    eng::Ref<eng::Text> _timer;
    eng::Ref<eng::GameObject> _star1;
    eng::Ref<eng::GameObject> _star2;
    eng::Ref<eng::GameObject> _star3;
    float _maxDrawingResource = 1;  // the ink the level started with
};

/// The level editor's developer buttons, for the editor to wire up.
class EditorDevUI final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;

private:
    eng::Ref<eng::Button> _playModeButton;
    eng::Ref<eng::Button> _resetButton;
    eng::Ref<eng::Button> _saveButton;
    eng::Ref<eng::Button> _loadButton;
    eng::Ref<eng::Button> _startDrawingButton;
    eng::Ref<eng::Button> _stopDrawingButton;
    eng::Ref<eng::GameObject> _levelConstructor;
};

}  // namespace lv
