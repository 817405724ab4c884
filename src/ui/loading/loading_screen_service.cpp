/*
 * Keeps a count of running work and shows the overlay while it is above zero. Two starts and one
 * stop leave it at 1, still shown; the second stop hides it.
 */
#include "ui/loading/loading_screen_service.h"

#include "engine/core/log.h"

namespace lv {

eng::Task<> LoadingScreenService::StartLoading() {
    ++_counter;
    UpdateOverlay();
    co_return;
}

eng::Task<> LoadingScreenService::StopLoading() {
    --_counter;
    UpdateOverlay();
    co_return;
}

void LoadingScreenService::UpdateOverlay() {
    eng::LogInfo("Loading tasks: {}", _counter);
    _screenCanvas->SetActive(_counter > 0);
}

}  // namespace lv
