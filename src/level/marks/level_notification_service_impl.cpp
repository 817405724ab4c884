/*
 * Holds the map marks of the configured roadmaps in memory, with a save file behind each.
 * Initialization reads the files and pads short lists to the catalogue's level count, so lookups
 * by level index find an entry. An unknown roadmap reads as None and ignores changes; a change to
 * a known one saves its whole list at once.
 */
#include "level/marks/level_notification_service_impl.h"

#include <algorithm>
#include <stdexcept>

#include "core/saves/load_or_fresh.h"

namespace lv {

LevelNotification LevelNotificationService::GetLevelNotificationState(int levelIndex,
                                                                      const std::string& roadmap) const {
    const auto* info = Find(*this, roadmap);
    if (info == nullptr) {
        return LevelNotification::None;
    }
    // The checked access throws std::out_of_range for an index past the list; a negative index
    // turns into a huge one and throws too.
    return info->AttachedData.ChangedLevelNotificatios.at(static_cast<size_t>(levelIndex));
}

void LevelNotificationService::LoadNotificationsByRoadmap(const std::string& fileName, LevelNotificationInfo& info) {
    info.SetupData(LoadOrFresh<Data>(*_saveService, fileName));
}

eng::Task<> LevelNotificationService::InitializeAsync() {
    const auto& entries = _levelsNotificationsConfiguration->Entries();
    for (const auto& entry : entries) {
        LevelNotificationInfo info{entry.FileName(), entry.Roadmap(), {}};
        LoadNotificationsByRoadmap(entry.FileName(), info);
        // The current entry is in the list itself, so the search always succeeds; if two entries
        // share a roadmap, the first one's collectibles count for both.
        auto configured = std::find_if(entries.begin(), entries.end(),
                                       [&](const auto& candidate) { return candidate.Roadmap() == info.Roadmap; });
        const auto& withCollectible = configured->LevelsWithCollectibles();
        auto& marks = info.AttachedData.ChangedLevelNotificatios;
        int count = _levelLoader->LevelsCount(info.Roadmap);
        // With 3 saved marks and 5 levels, only levels 4 and 5 are added; saved marks stay as they
        // are.
        while (static_cast<int>(marks.size()) < count) {
            int number = static_cast<int>(marks.size()) + 1;
            bool holds = std::find(withCollectible.begin(), withCollectible.end(), number) != withCollectible.end();
            marks.push_back(holds ? LevelNotification::Something : LevelNotification::None);
        }
        _levelNotificationInfos.push_back(std::move(info));
    }
    return eng::CompletedTask();
}

void LevelNotificationService::SetLevelNotificationState(int levelIndex, LevelNotification levelNotification,
                                                         const std::string& roadmap) {
    auto* info = Find(*this, roadmap);
    if (info == nullptr) {
        return;
    }
    info->AttachedData.ChangedLevelNotificatios.at(static_cast<size_t>(levelIndex)) = levelNotification;
    _saveService->Save(info->AttachedData, info->FileName);
}

eng::Task<> LevelNotificationService::ReloadSave() {
    // Initialization appends and Find returns the first match, so entries left here would hide the
    // reloaded ones.
    _levelNotificationInfos.clear();
    return InitializeAsync();
}

}  // namespace lv
