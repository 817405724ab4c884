#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/saves/binary_serializer.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "meta/notices/player_action_result.h"
#include "platform/remote_config/remote_config_service.h"
#include "ui/screens_core/popup.h"

namespace lv {

/// Tells the player, once per announced version, that a newer version of the game is out. The newest version is a
/// remote value; without remote values (no service, or none activated) it is the running version, so nothing shows.
/// Its file "GameUpdateVersion" is kept through the serializer rather than the save service.
class GameUpdateNotificationService final : public IGameUpdateNotificationService {
public:
    static constexpr std::string_view kFile = "GameUpdateVersion";

    struct SaveDate {
        static constexpr std::string_view kSaveName = "GameUpdateNotificationService.SaveDate";
        void Describe(auto& members) { members.Add("LastNotificationVersion", LastNotificationVersion); }
        /// The last remote version that had as many parts as the running one; empty when there is none.
        std::string LastNotificationVersion;
    };

    GameUpdateNotificationService(BinarySerializer serializer, std::string currentVersion);
    void Inject(eng::Injector& injector) {
        injector.Get(_popupService);
        injector.TryGet(_remoteConfigService);
    }

    /// Always answers `None`: the notice never ends the sequence.
    eng::Task<EPlayerActionResult> TryShowGameUpdate() override;
    /// Whether `newVersion` is newer, comparing the dot-separated parts as numbers. A version with as many parts as
    /// the running one is stored as announced, even when a part is no number; then the answer is no.
    bool IsNewAppVersion(const std::string& currentVersion, const std::string& newVersion);
    /// Loads the record on first use; completes at once.
    eng::Task<> InitializeIfNeeded();
    void Save();

    [[nodiscard]] const SaveDate* Data() const { return _saveData.get(); }

private:
    [[nodiscard]] std::string NewAppVersion() const;
    [[nodiscard]] bool IsDue(const std::string& newVersion);

    eng::Inject<IPopupService> _popupService;
    eng::Inject<IRemoteConfigService> _remoteConfigService;
    BinarySerializer _serializer;
    std::string _currentVersion;
    std::unique_ptr<SaveDate> _saveData;
};

}  // namespace lv
