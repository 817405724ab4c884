/*
 * Awaits the player view service, then level initialisation, then showing, each finishing before
 * the next.
 */
#include "harness/level/test_game_entry_point.h"

namespace lv {

eng::Task<> TestGameEntryPoint::StartAsync(eng::CancellationToken cancellation) {
    co_await _playerViewService->InitializeAsync();
    co_await _levelContext->Initialize();
    co_await _levelContext->ShowAsync();
}

}  // namespace lv
