#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "level/catalogue/level_catalogue.h"

namespace lv {

/// The level catalogue over the content labels: a level scene carries its roadmap's name as a label and its
/// number as the first run of digits of its content key ("levels/Normal/level_07" is level 7). Level scenes are
/// loaded beside the scenes already loaded, one at a time.
class LevelLoader final : public ILevelLoader, public eng::Managed {
public:
    eng::Task<> InitializeAsync(std::vector<std::string> roadmaps) override;
    eng::Task<eng::Ref<ILevelContext>> LoadLevelAsync(std::string roadmap, int level) override;
    eng::Task<> UnloadCurrentLevel() override { return UnloadLevelAsync(); }
    [[nodiscard]] int LevelsCount(const std::string& roadmap) const override;

private:
    struct RoadmapContainer {
        /// Content keys of the level scenes; element i is level i + 1.
        std::vector<std::string> Levels;
    };
    struct LevelContainer {
        std::string LevelLocation;
        int LevelIndex = 0;
    };
    struct UnsortedRoadmap {
        std::string Name;
        std::vector<LevelContainer> Levels;
    };

    /// The number in a level's content key.
    static int LevelNumber(const std::string& key);
    [[nodiscard]] const RoadmapContainer& Roadmap(const std::string& roadmap) const;
    eng::Task<> UnloadLevelAsync();

    std::map<std::string, RoadmapContainer> _roadmaps;
    bool _initialized = false;
    /// The level scene loaded last; none before the first load and once it is unloaded.
    std::shared_ptr<eng::Scene> _loadedScene;
};

}  // namespace lv
