/*
 * Keeps each roadmap's level statuses in memory beside two running totals, completed levels and
 * stars. Status queries and changes go through GetRoadmapData, which reads the save once and then
 * hands back the same container. SetLevelStatus adjusts the totals, may open the next level and
 * saves at once, while ReloadSave rereads the files and counts afresh.
 */
#include "level/progress/levels_status_service.h"

#include <stdexcept>

#include "core/saves/load_or_fresh.h"

namespace lv {

using LevelCompletionStatusExtensions::IsCompleted;
using LevelCompletionStatusExtensions::StarsCount;

std::string LevelsStatusService::SaveFileName(const std::string& roadmap) {
    if (roadmap == "Normal") {
        return "LevelsStatus";
    }
    if (roadmap == "Space") {
        return "LevelsStatusSpace";
    }
    return roadmap;
}

LevelsCompletionStatusData LevelsStatusService::ReadData(const std::string& roadmap, const std::string& savefile) {
    int count = _levelLoader->LevelsCount(roadmap);
    auto data = LoadOrFresh<LevelsCompletionStatusData>(*_saveService, savefile);
    auto& levels = data._levelsCompletionStatus;
    // The list only grows: 3 saved entries against a catalogue of 5 gain 2, while 5 against 3 stay
    // 5, and Recount includes the extra ones.
    if (static_cast<int>(levels.size()) < count) {
        auto padding =
            _globalSettings->DevelopmentBuild() ? LevelCompletionStatus::ZeroStars : LevelCompletionStatus::Locked;
        levels.resize(static_cast<size_t>(count), padding);
    }
    return data;
}

void LevelsStatusService::Recount(DataContainer& container) {
    int completed = 0;
    int stars = 0;
    for (auto status : container.Data._levelsCompletionStatus) {
        completed += IsCompleted(status) ? 1 : 0;
        stars += StarsCount(status);
    }
    container.CompletedLevelsCount.SetValue(completed);
    container.AllStarsCount.SetValue(stars);
}

LevelsStatusService::DataContainer& LevelsStatusService::GetRoadmapData(const std::string& roadmap) {
    if (auto found = _roadmapsData.find(roadmap); found != _roadmapsData.end()) {
        return found->second;
    }
    auto savefile = SaveFileName(roadmap);
    // Read before the map entry is made, so a read that throws leaves no half-filled roadmap
    // behind.
    auto data = ReadData(roadmap, savefile);
    // Map entries stay put as others are added, which keeps counter references handed out earlier
    // valid.
    auto& container = _roadmapsData[roadmap];
    container.Savefile = std::move(savefile);
    container.Data = std::move(data);
    Recount(container);
    return container;
}

size_t LevelsStatusService::Index(const DataContainer& container, int level) {
    if (level < 0 || level >= static_cast<int>(container.Data._levelsCompletionStatus.size())) {
        throw std::out_of_range("Level index " + std::to_string(level) + " is out of range");
    }
    return static_cast<size_t>(level);
}

void LevelsStatusService::SetLevelStatus(const std::string& roadmap, int level, LevelCompletionStatus status) {
    auto& container = GetRoadmapData(roadmap);
    auto& levels = container.Data._levelsCompletionStatus;
    // Throws on a bad level before anything has changed.
    size_t index = Index(container, level);
    auto old = levels[index];
    if (IsCompleted(status)) {
        if (!IsCompleted(old)) {
            container.CompletedLevelsCount.SetValue(container.CompletedLevelsCount.Value() + 1);
        }
        // Adds only the difference: a completed level going from 1 star to 3 adds 2 and is not
        // counted as completed again.
        container.AllStarsCount.SetValue(container.AllStarsCount.Value() + StarsCount(status) - StarsCount(old));
    }
    levels[index] = status;
    // Only a locked neighbour is opened, so stars already earned there survive; the last level has
    // none.
    if (IsCompleted(status) && index + 1 < levels.size() && levels[index + 1] == LevelCompletionStatus::Locked) {
        levels[index + 1] = LevelCompletionStatus::ZeroStars;
    }
    _saveService->Save(container.Data, container.Savefile);
}

LevelCompletionStatus LevelsStatusService::GetLevelStatus(const std::string& roadmap, int level) {
    auto& container = GetRoadmapData(roadmap);
    return container.Data._levelsCompletionStatus[Index(container, level)];
}

eng::Task<> LevelsStatusService::ReloadSave() {
    for (auto& [roadmap, container] : _roadmapsData) {
        container.Data = ReadData(roadmap, container.Savefile);
        Recount(container);
    }
    co_return;
}

}  // namespace lv
