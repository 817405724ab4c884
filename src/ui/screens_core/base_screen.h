#pragma once

#include "engine/scene/component.h"
#include "ui/screens_core/animated_ui_panel.h"
#include "ui/screens_core/popup.h"
#include "ui/screens_core/ui_screen.h"

namespace lv {

/// The common part of every screen: its panel, shown and hidden through the screen service.
class ABaseScreen : public eng::Component, public virtual IUiScreen {
public:
    void Describe(eng::Fields& fields) override { fields.Add("animatedUiPanel", _animatedUiPanel); }

    /// Raises "Already initialized" the second time, before touching the panel.
    eng::Task<> Initialize() override;
    /// Fail "Not initialized" before `Initialize`.
    eng::Task<> Show(bool instantly) override;
    eng::Task<> Hide(bool instantly) override;

protected:
    [[nodiscard]] const eng::Ref<AnimatedUIPanel>& Panel() const { return _animatedUiPanel; }

private:
    eng::Ref<AnimatedUIPanel> _animatedUiPanel;
    bool _initialized = false;
};

/// The common part of every popup: its canvas and its panel. Popups always animate.
class ABasePopup : public eng::Component, public virtual IPopup {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("canvas", _canvas);
        fields.Add("animatedUIPanel", _animatedUIPanel);
    }

    [[nodiscard]] virtual int CanvasOrder() const { return _canvas->SortingOrder(); }
    virtual void SetCanvasOrder(int order) { _canvas->SetSortingOrder(order); }

    /// Initialises the panel; a second call fails through the panel's "Already initialized".
    eng::Task<> InitializeAsync() override;
    eng::Task<> Show() override;
    eng::Task<> Hide() override;

protected:
    [[nodiscard]] const eng::Ref<AnimatedUIPanel>& Panel() const { return _animatedUIPanel; }

private:
    eng::Ref<eng::Canvas> _canvas;
    eng::Ref<AnimatedUIPanel> _animatedUIPanel;
};

}  // namespace lv
