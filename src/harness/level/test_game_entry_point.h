#pragma once

#include "engine/di/container.h"
#include "engine/di/entry_point.h"
#include "engine/di/inject.h"
#include "level/core/level_context.h"
#include "meta/look/player_view_service.h"

namespace lv {

/// Starts a level scene opened on its own: loads the cat's look, initialises the level and shows it, ready to play.
class TestGameEntryPoint final : public eng::Managed, public eng::IAsyncStartable {
public:
    explicit TestGameEntryPoint(eng::Ref<ILevelContext> levelContext) : _levelContext(std::move(levelContext)) {}
    void Inject(eng::Injector& injector) { injector.Get(_playerViewService); }
    eng::Task<> StartAsync(eng::CancellationToken cancellation) override;

private:
    eng::Inject<IPlayerViewService> _playerViewService;
    eng::Ref<ILevelContext> _levelContext;
};

}  // namespace lv
