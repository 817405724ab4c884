/*
 * Builds the small game in which the notice services run: a real engine on a clock moved by hand,
 * a save folder on disk, and popups and states that only write to a journal. `SetUp` makes what
 * outlives a run, and `Start` builds a new container with new services over it. A test then starts
 * a notice, answers it with `Press` and compares what `Take` returns. `Get` needs a `Start` before
 * it.
 */
#pragma once

#include <memory>

#include "core/config/configurations.h"
#include "core/saves/binary_serializer.h"
#include "engine/core/clock.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "meta/meta_fixture.h"
#include "meta/notices/event_notification_service.h"
#include "meta/notices/game_update_notification_service.h"
#include "meta/notices/notices_fakes.h"
#include "meta/notices/start_notification_popup_service.h"

namespace lv::test {

/// Gives the newest version as the test sets it.
class FixedRemoteConfig final : public IRemoteConfigService {
public:
    int64_t PublishLevelCoinsPrice() override { return 30; }
    bool LevelPublishingAllowed() override { return true; }
    std::string NewAppVersion() override { return version; }
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    std::string version;
};

/// An engine on a virtual clock, a save folder, the fake popups and states, and the notice services over them. A
/// new `Start` is a new run of the game over the same folder.
class NoticesTest : public SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        auto owned = std::make_unique<eng::VirtualClock>(eng::LocalDateTime{2026, 3, 10, 12, 0, 0});
        // The engine takes over the clock, so this plain pointer is good only until `engine` is
        // reset.
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        saves = std::make_shared<RecordingSaveService>(_data);
        scene = engine->GetWorld().CreateScene("popups");
        popupObject = engine->GetWorld().CreateObject("Popup", *scene);
        popup = popupObject->AddComponent<NoticePopup>();
        config = std::make_shared<StartNotificationConfiguration>();
    }
    // Goes from the users to what they use: the container first, then the popup object and its
    // scene, and the engine last.
    void TearDown() override {
        scope.reset();
        popupObject.reset();
        scene.reset();
        engine.reset();
        SaveTestFolder::TearDown();
    }
    void Start() {
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(std::static_pointer_cast<ISaveService>(saves)).As<ISaveService>();
        builder.RegisterInstance(std::make_shared<NoticePopups>(journal, popup)).As<IPopupService>();
        builder.RegisterInstance(std::make_shared<PopupOnlyStates>(journal)).As<IAppStateService>();
        // A test that wants a remote version has to set `remote` before `Start`. Left null, the
        // service is built without any remote configuration registered.
        if (remote) {
            builder.RegisterInstance(remote).As<IRemoteConfigService>();
        }
        builder.Register<GameUpdateNotificationService>(BinarySerializer(_data), runningVersion)
            .AsSelf()
            .As<IGameUpdateNotificationService>();
        builder.Register<JungleEventNotificationService>().AsSelf().As<IEventNotificationService>();
        builder.Register<WaterEventNotificationService>().AsSelf();
        builder.RegisterInstance(config);
        builder.Register<StartNotificationPopupService>().AsSelf();
        // Journal, popup, saves and configuration are shared with the run before, so only the
        // state held inside the services starts afresh.
        scope = builder.Build();
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return scope->Resolve<T>();
    }
    /// Lets the waiting notices go on after a press.
    void Frames(int count = 3) {
        // The clock moves before each frame. The default of three frames passes 3/60 = 0.05
        // seconds of game time, so a press does not noticeably shift the date.
        for (int i = 0; i < count; ++i) {
            clock->Advance(1.0 / 60);
            engine->RunFrame();
        }
    }
    void Press(eng::Subject<>& button) {
        button.OnNext();
        Frames();
    }
    // Empties the journal in place. The popups and states hold the same object, so putting a new
    // one behind `journal` would cut them off from the test.
    Journal Take() { return std::exchange(*journal, {}); }

    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<RecordingSaveService> saves;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::GameObject> popupObject;
    eng::Ref<NoticePopup> popup;
    std::shared_ptr<StartNotificationConfiguration> config;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FixedRemoteConfig> remote;
    std::string runningVersion = "1.2";
    std::shared_ptr<eng::Container> scope;
};

}  // namespace lv::test
