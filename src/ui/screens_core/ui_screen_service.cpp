#include "ui/screens_core/ui_screen_service.h"

namespace lv {

eng::Task<> UiScreenService::ShowScreen(std::type_index type, Setup screenSetup, bool showInstantly,
                                        bool hideIsntantly) {
    if (_currentType == type) {
        if (screenSetup) {
            screenSetup(*_currentScreen);
        }
        co_return;
    }
    auto next = co_await _uiLoader->GetScreen(type);
    if (screenSetup) {
        screenSetup(*next);
    }
    // Both start now and run side by side: the hide puts the old canvas behind, the show the new one in front.
    auto hide = HideCurrentScreen(hideIsntantly);
    auto show = next->Show(showInstantly);
    co_await std::move(hide);
    co_await std::move(show);
    _currentScreen = next;
    _currentType = type;
    _releaseScreen = [loader = _uiLoader, type]() { return loader->ReleaseScreen(type); };
}

eng::Task<> UiScreenService::HideCurrentScreen(bool instantly) {
    if (!_currentScreen) {
        co_return;
    }
    co_await _currentScreen->Hide(instantly);
    co_await _releaseScreen();
    _currentScreen.Reset();
    _releaseScreen = nullptr;
}

}  // namespace lv
