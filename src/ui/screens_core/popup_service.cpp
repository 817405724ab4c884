#include "ui/screens_core/popup_service.h"

#include "engine/runtime/engine.h"

namespace lv {

eng::Task<eng::Ref<IPopup>> PopupService::ShowPopup(std::type_index type, Setup popupSetup) {
    while (_showing || (_currentPopup && _currentShown)) {
        co_await eng::Engine::Current().GetScheduler().NextFrame();
    }
    _showing = true;
    try {
        if (_currentPopup) {
            // Left current by a failed setup and never shown: nobody will hide it.
            co_await _releasePopup();
            _currentPopup.Reset();
        }
        auto popup = co_await _popupLoader->GetPopup(type);
        _currentPopup = popup;
        _currentType = type;
        _currentShown = false;
        _releasePopup = [loader = _popupLoader, type]() { return loader->ReleasePopup(type); };
        if (popupSetup) {
            popupSetup(*popup);
        }
        _currentShown = true;
        try {
            co_await popup->Show();
        } catch (...) {
            _currentShown = false;  // never seen, so nobody will hide it: the next show unloads it
            throw;
        }
        _showing = false;
        co_return popup;
    } catch (...) {
        _showing = false;
        throw;
    }
}

eng::Task<> PopupService::HideCurrentPopup() {
    if (!_currentPopup) {
        co_return;
    }
    auto popup = _currentPopup;
    co_await popup->Hide();
    co_await _releasePopup();
    if (_currentPopup == popup) {
        _currentPopup.Reset();
        _currentShown = false;
    }
}

}  // namespace lv
