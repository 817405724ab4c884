/*
 * Builds a small container of test services, then takes each listed cat through the level events
 * in order: injection, OnGameInitialize, one shared wait, OnGameStart and last the call its step
 * asks for. Start launches the coroutine Run without waiting for it, and OnDestroy drops the
 * component's own hold on the container. Handlers gathered before the wait are found again by
 * index after it, so the list of cats must keep its order and length in between.
 */
#include "level/player/cat_poses_demo.h"

#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "level/core/level_object.h"
#include "level/core/player.h"
#include "meta/audio/test_sound_service.h"
#include "meta/look/test_player_view_service.h"
#include "meta/look/test_young_mode_service.h"

namespace lv {

void CatPosesDemo::Describe(eng::Fields& fields) {
    fields.Add("cats", _cats);
    fields.Add("youngMode", _youngMode);
    fields.Add("playAfter", _playAfter);
}

void CatPosesDemo::Start() {
    Run().Forget();
}

void CatPosesDemo::OnDestroy() {
    _scope.reset();
}

eng::Task<> CatPosesDemo::Run() {
    eng::ContainerBuilder builder(nullptr);
    // AsSelf lets Run resolve the concrete type further down, which it needs in order to call
    // InitializeAsync.
    builder.Register<TestPlayerViewService>().As<IPlayerViewService>().AsSelf();
    builder.Register<TestYoungModeService>(_youngMode).As<IYoungModeService>();
    builder.Register<TestSoundService>().As<ISoundService>();
    _scope = builder.Build();
    // This copy shares ownership, so a reset of _scope in OnDestroy does not free the container
    // while Run is suspended.
    auto scope = _scope;
    co_await scope->Resolve<TestPlayerViewService>()->InitializeAsync();
    std::vector<std::vector<eng::Ref<IGameEventsHandler>>> handlers;
    for (auto& entry : _cats) {
        scope->InjectHierarchy(*entry.cat);
        handlers.push_back(entry.cat->GetComponentsInChildren<IGameEventsHandler>(true));
        for (auto& handler : handlers.back()) {
            handler->OnGameInitialize();
        }
    }
    co_await eng::Delay(static_cast<double>(_playAfter), eng::TimeMode::Scaled, DestroyToken());
    for (size_t i = 0; i < _cats.size(); ++i) {
        auto& entry = _cats[i];
        // An Asleep cat gets no OnGameStart and so keeps the look that OnGameInitialize gave it.
        if (entry.step == Step::Asleep) {
            continue;
        }
        // Play has to start before the step: Player ignores Attack and Damage until its
        // OnGameStart has run.
        for (auto& handler : handlers[i]) {
            handler->OnGameStart();
        }
        auto player = entry.cat->GetComponent<IPlayer>();
        switch (entry.step) {
            case Step::Attack:
                player->Attack();
                break;
            case Step::Damage:
                player->Damage();
                break;
            case Step::Win:
                for (auto& handler : handlers[i]) {
                    handler->OnGameFinish(true);
                }
                break;
            case Step::Pose:
                // Set after OnGameStart, because PlayerGraphics shows the frightened pose there
                // and would replace an earlier choice.
                entry.cat->GetComponentInChildren<CatSkin>()->SetState(entry.pose);
                break;
            case Step::Asleep:
            case Step::Play:
                break;
        }
    }
}

}  // namespace lv
