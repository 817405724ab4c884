#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/saved_level_container.h"
#include "engine/async/task.h"
#include "engine/reactive/observable.h"

namespace lv {

/// The online collection of published user levels: four listings that grow batch by batch (the newest levels,
/// the most liked per upload-time window, and one custom search by author or by name), publishing, the like and
/// dislike counters, and deletion. Only one listing downloads at a time; a listing asked for meanwhile completes
/// at once with nothing downloaded. Main loop only; call `Initialize` first.
class ILevelOnlineDbService {
public:
    /// The window of a popular listing: levels uploaded at or after now minus a day, a week, a calendar month or
    /// a calendar year, by the device's clock; `All` has no window.
    enum class TimeGroup { Today = 0, Week = 1, Month = 2, Year = 3, All = 4 };

    virtual ~ILevelOnlineDbService() = default;

    [[nodiscard]] virtual const SavedLevelList& DownloadedUserLevelsNew() const = 0;
    [[nodiscard]] virtual const SavedLevelList& DownloadedUserLevelsCustom() const = 0;
    /// Raised after a level was deleted and dropped from the lists.
    [[nodiscard]] virtual const eng::IObservable<eng::Unit>& OnLevelsListUpdated() const = 0;
    /// Opens the collection with empty lists; always true.
    virtual bool Initialize() = 0;
    /// The window's popular listing; the same list on every call, empty until its first download.
    [[nodiscard]] virtual const SavedLevelList& GetDownloadedUserLevelsPopular(TimeGroup timegroup) = 0;
    /// The next `count` newest levels; fails with the backend's error.
    virtual eng::Task<> DownloadNextNewLevels(int count) = 0;
    /// The next `count` most liked levels of the window; a failure is logged.
    virtual eng::Task<> DownloadNextPopularLevels(int count, TimeGroup timeGroup) = 0;
    /// The next `count` levels whose author sorts at or after `author`; a failure is logged.
    virtual eng::Task<> DownloadNextCustomLevelsByAuthor(int count, const std::string& author) = 0;
    /// The next `count` levels named exactly `name`; a failure is logged.
    virtual eng::Task<> DownloadNextCustomLevelsByName(int count, const std::string& name) = 0;
    /// Empties the custom search and starts it again from the beginning, unless a download is running.
    virtual void ResetCustomSearch() = 0;
    /// Publishes the level and yields its new id, which is also stored in the level. The backend records the
    /// signed-in player as the author; `userId` is who the caller takes that to be.
    virtual eng::Task<std::string> PublishLevel(std::shared_ptr<SavedLevelContainer> levelContainer,
                                                std::string userId) = 0;
    virtual eng::Task<> AddLike(std::string id) = 0;
    virtual eng::Task<> RemoveLike(std::string id) = 0;
    virtual eng::Task<> AddDislike(std::string id) = 0;
    virtual eng::Task<> RemoveDislike(std::string id) = 0;
    /// Deletes the level online, clears its id and drops that object from every list.
    virtual eng::Task<> DeleteLevel(std::shared_ptr<SavedLevelContainer> levelContainer) = 0;
};

}  // namespace lv
