#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/widgets/canvas.h"
#include "ui/screens_core/ui_animation.h"

namespace lv {

/// Puts a canvas on the foreground or background order of its settings; scene events may call either.
class CanvasForegroundBackgroundController final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("settings", _settings);
        fields.Add("canvas", _canvas);
    }
    void SetForeground() { _canvas->SetSortingOrder(_settings->ForegroundSortingOrder()); }
    void SetBackground() { _canvas->SetSortingOrder(_settings->BackgroundSortingOrder()); }

private:
    eng::Asset<CanvasForegroundBackgroundSettings> _settings;
    eng::Ref<eng::Canvas> _canvas;
};

/// Gives a canvas its authored sorting order when it starts.
class CanvasSortOrderSetup final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("params", _params);
        fields.Add("canvas", _canvas);
    }
    void Start() override { _canvas->SetSortingOrder(_params->SortingOrder()); }

private:
    eng::Asset<CanvasSortOrderParams> _params;
    eng::Ref<eng::Canvas> _canvas;
};

/// Anchors its rectangle to the display's safe area once, when the object wakes; offsets stay as authored.
class SafeArea final : public eng::Component {
public:
    void Awake() override { SetupSafeArea(); }
    void SetupSafeArea();
};

}  // namespace lv
