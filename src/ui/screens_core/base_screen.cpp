/*
 * Forwards screen and popup calls to their animated panel. Screens keep their own initialized
 * flag, while popups rely on the panel's check, so showing a popup too early fails with the
 * panel's error.
 */
#include "ui/screens_core/base_screen.h"

#include "engine/core/errors.h"

namespace lv {

eng::Task<> ABaseScreen::Initialize() {
    if (_initialized) {
        throw eng::Error("Already initialized");
    }
    // The flag is set only afterwards, so a throw here leaves the screen uninitialized.
    _animatedUiPanel->Initialize();
    _initialized = true;
    co_return;
}

eng::Task<> ABaseScreen::Show(bool instantly) {
    if (!_initialized) {
        throw eng::Error("Not initialized");
    }
    co_await _animatedUiPanel->Show(instantly);
}

eng::Task<> ABaseScreen::Hide(bool instantly) {
    if (!_initialized) {
        throw eng::Error("Not initialized");
    }
    co_await _animatedUiPanel->Hide(instantly);
}

eng::Task<> ABasePopup::InitializeAsync() {
    _animatedUIPanel->Initialize();
    co_return;
}

eng::Task<> ABasePopup::Show() {
    co_await _animatedUIPanel->Show(false);
}

eng::Task<> ABasePopup::Hide() {
    co_await _animatedUIPanel->Hide(false);
}

}  // namespace lv
