/*
 * Fills the engine's component registry with one entry per interface class, each under a string
 * spelled like its class, then passes the same engine on so that the animation assets are
 * registered as well.
 */
#include "ui/ui_components.h"

#include "ui/kit/customizable_button.h"
#include "ui/kit/effects.h"
#include "ui/kit/localized_text.h"
#include "ui/kit/page_container.h"
#include "ui/loading/loading_screen_service.h"
#include "ui/screens_core/animated_ui_panel.h"
#include "ui/screens_core/canvas_order.h"
#include "ui/toasts/popup_message_view.h"

namespace lv {

// The string is what content refers to and the template argument is what the compiler checks.
// Renaming a class can leave its string, and with it the existing scenes, as they are; changing a
// string cuts off the scenes that use it.
void RegisterUiComponents(eng::Engine& engine) {
    auto& registry = engine.Components();
    registry.Register<CustomizableButton>("CustomizableButton");
    registry.Register<PageContainer>("PageContainer");
    registry.Register<PageButton>("PageButton");
    registry.Register<PageControls>("PageControls");
    registry.Register<LocalizedText>("LocalizedText");
    registry.Register<RandomLocalizeSound>("RandomLocalizeSound");
    registry.Register<StartParticleSystem>("StartParticleSystem");
    registry.Register<MoveToPointComponent>("MoveToPointComponent");
    registry.Register<ScaleComponent>("ScaleComponent");
    registry.Register<ShakeElementUI>("ShakeElementUI");
    registry.Register<ButtonShine>("ButtonShine");
    registry.Register<ScaleSizeComponent>("ScaleSizeComponent");
    registry.Register<ConstantRotation>("ConstantRotation");
    registry.Register<ScrollingEffect>("ScrollingEffect");
    registry.Register<AnimatedUIPanel>("AnimatedUIPanel");
    registry.Register<CanvasForegroundBackgroundController>("CanvasForegroundBackgroundController");
    registry.Register<CanvasSortOrderSetup>("CanvasSortOrderSetup");
    registry.Register<SafeArea>("SafeArea");
    registry.Register<PopupMessageView>("PopupMessageView");
    registry.Register<LoadingScreenService>("LoadingScreenService");
    // These are registered through the engine itself, not through `registry`.
    RegisterUiAnimationAssets(engine);
}

}  // namespace lv
