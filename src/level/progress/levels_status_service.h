#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/settings.h"
#include "core/saves/save_reload_handler.h"
#include "core/saves/save_service.h"
#include "engine/di/container.h"
#include "level/catalogue/level_catalogue.h"
#include "level/progress/levels_status.h"

namespace lv {

/// One roadmap's statuses as saved: entry i is level i + 1. The fresh record opens the first level.
struct LevelsCompletionStatusData {
    static constexpr std::string_view kSaveName = "LevelsCompletionStatusData";

    void Describe(auto& members) { members.Add("LevelsCompletionStatus", _levelsCompletionStatus); }
    bool operator==(const LevelsCompletionStatusData&) const = default;

    std::vector<LevelCompletionStatus> _levelsCompletionStatus{LevelCompletionStatus::ZeroStars};
};

/// Level progress over the save files, one file per roadmap, each read on the roadmap's first use. A saved list
/// shorter than the catalogue is padded with locked levels (open ones in a development build); the padding is
/// written with the roadmap's next change.
class LevelsStatusService final : public ILevelsStatusService, public ISaveReloadHandler {
public:
    void Inject(eng::Injector& injector) {
        injector.Get(_levelLoader);
        injector.Get(_globalSettings);
        injector.Get(_saveService);
    }

    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& GetAllStarsCount(const std::string& roadmap) override {
        return GetRoadmapData(roadmap).AllStarsCount;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& GetCompletedLevelsCount(
        const std::string& roadmap) override {
        return GetRoadmapData(roadmap).CompletedLevelsCount;
    }
    void SetLevelStatus(const std::string& roadmap, int level, LevelCompletionStatus status) override;
    [[nodiscard]] LevelCompletionStatus GetLevelStatus(const std::string& roadmap, int level) override;

    /// Reads every roadmap read so far again, into the same counters; completes at once.
    eng::Task<> ReloadSave() override;

    /// The save file of a roadmap: "LevelsStatus" for Normal, "LevelsStatusSpace" for Space, else its name.
    [[nodiscard]] static std::string SaveFileName(const std::string& roadmap);

private:
    struct DataContainer {
        std::string Savefile;
        LevelsCompletionStatusData Data;
        eng::ReactiveProperty<int> CompletedLevelsCount{0};
        eng::ReactiveProperty<int> AllStarsCount{0};
    };

    DataContainer& GetRoadmapData(const std::string& roadmap);
    /// The saved record, padded to the catalogue's count.
    LevelsCompletionStatusData ReadData(const std::string& roadmap, const std::string& savefile);
    static void Recount(DataContainer& container);
    static size_t Index(const DataContainer& container, int level);

    eng::Inject<ILevelLoader> _levelLoader;
    eng::Inject<IGlobalSettings> _globalSettings;
    eng::Inject<ISaveService> _saveService;
    std::map<std::string, DataContainer> _roadmapsData;
};

}  // namespace lv
