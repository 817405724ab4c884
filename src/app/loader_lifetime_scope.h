#pragma once

#include <memory>
#include <string>

#include "app/failure_notice_view.h"
#include "engine/di/container.h"
#include "engine/di/container_builder.h"
#include "engine/scene/component.h"
#include "meta/audio/audio_services.h"
#include "ui/loading/loading_screen_service.h"

namespace lv {

/// The root scope, on the first object of the first scene. When that object wakes it builds the application-wide
/// container (every service, the configuration records and the scene's own service components), makes itself the
/// parent of every scope built after it and starts the entry point, which enters start-up.
class LoaderLifetimeScope final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnDestroy() override;

    /// Registers everything, in groups, in a fixed order.
    void Configure(eng::ContainerBuilder& builder);
    [[nodiscard]] const std::shared_ptr<eng::Container>& Container() const { return _container; }

private:
    template <class T>
    std::shared_ptr<T> LoadRecord(const std::string& key);

    eng::Ref<MusicService> _musicService;
    eng::Ref<SoundService> _soundService;
    eng::Ref<LoadingScreenService> _loadingScreenService;
    eng::Ref<FailureNoticeView> _failureNotice;
    std::string _economySettings = "config/economy_settings";
    std::string _globalSettings = "config/global_settings";
    std::string _uiConfiguration = "config/ui_configuration";
    std::string _levelsNotificationsConfiguration = "config/levels_notifications";
    std::string _hatDatabase = "config/hats";
    std::string _skinDatabase = "config/skins";
    std::string _popupMessageConfiguration = "config/popup_message_configuration";
    std::string _popupConfiguration = "config/popup_configuration";
    std::string _cinematicSceneConfiguration = "config/cinematic_scene_configuration";
    std::string _neutralScreenConfiguration = "config/neutral_screen_configuration";
    std::string _startNotificationConfiguration = "config/start_notification_configuration";
    std::string _internetConnectionCheckConfiguration = "config/internet_connection_check_configuration";

    eng::Subscription _globalParentOverride;
    std::shared_ptr<eng::Container> _container;
};

}  // namespace lv
