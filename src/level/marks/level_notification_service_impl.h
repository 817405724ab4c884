#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/configurations.h"
#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "engine/di/container.h"
#include "level/catalogue/level_catalogue.h"
#include "level/marks/level_notification_service.h"

namespace lv {

/// The map marks of each configured roadmap, one save file per roadmap. Which levels hold a collectible comes from the
/// level-notification configuration; a saved list shorter than the catalogue is padded from it, and the padding is
/// written with that roadmap's next change.
class LevelNotificationService final : public ILevelNotificationService, public ISaveReloadHandler {
public:
    /// One roadmap's marks as saved: entry i is level i + 1.
    struct Data {
        static constexpr std::string_view kSaveName = "Data";
        void Describe(auto& members) { members.Add("ChangedLevelNotificatios", ChangedLevelNotificatios); }
        bool operator==(const Data&) const = default;
        std::vector<LevelNotification> ChangedLevelNotificatios;
    };

    struct LevelNotificationInfo {
        std::string FileName;
        std::string Roadmap;
        Data AttachedData;
        void SetupData(Data data) { AttachedData = std::move(data); }
    };

    void Inject(eng::Injector& injector) {
        injector.Get(_levelController);
        injector.Get(_levelLoader);
        injector.Get(_levelsNotificationsConfiguration);
        injector.Get(_saveService);
    }

    [[nodiscard]] int CurrentLevelIndex() const override { return _levelController->CurrentLevel().Value() - 1; }
    [[nodiscard]] LevelNotification GetLevelNotificationState(int levelIndex,
                                                              const std::string& roadmap) const override;
    /// Reads every configured roadmap's marks; completes at once.
    eng::Task<> InitializeAsync() override;
    void SetLevelNotificationState(int levelIndex, LevelNotification levelNotification,
                                   const std::string& roadmap) override;
    eng::Task<> ReloadSave() override;

private:
    /// The first roadmap entry of that name; null when the roadmap has none.
    template <class Self>
    static auto* Find(Self& self, const std::string& roadmap) {
        auto& infos = self._levelNotificationInfos;
        auto found = std::find_if(infos.begin(), infos.end(), [&](auto& info) { return info.Roadmap == roadmap; });
        return found == infos.end() ? nullptr : &*found;
    }
    void LoadNotificationsByRoadmap(const std::string& fileName, LevelNotificationInfo& info);

    eng::Inject<ILevelController> _levelController;
    eng::Inject<ILevelLoader> _levelLoader;
    eng::Inject<LevelsNotificationsConfiguration> _levelsNotificationsConfiguration;
    eng::Inject<ISaveService> _saveService;
    std::vector<LevelNotificationInfo> _levelNotificationInfos;
};

}  // namespace lv
