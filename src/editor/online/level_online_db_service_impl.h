/*
 * Declares the backend-based level collection and the state its listings share. Each listing pairs
 * a list of levels with an optional cursor marking where its next page starts, and the two must
 * advance together. The popular listing keeps such a pair per time window, while both custom
 * searches use a single pair. Initialize has to come before any download, publishing, counter
 * change or deletion.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/online/online_backend.h"
#include "editor/online/level_online_db_service.h"
#include "engine/core/clock.h"
#include "engine/di/container.h"
#include "online/backend.h"

namespace lv {

/// The level collection on the online backend. Lists and cursors live in memory for the life of the service.
class LevelOnlineDbService final : public ILevelOnlineDbService, public eng::Managed {
public:
    void Inject(eng::Injector& injector) { injector.Get(_backend); }

    [[nodiscard]] const SavedLevelList& DownloadedUserLevelsNew() const override { return _downloadedUserLevelsNew; }
    [[nodiscard]] const SavedLevelList& DownloadedUserLevelsCustom() const override {
        return _downloadedUserLevelsCustom;
    }
    [[nodiscard]] const eng::IObservable<eng::Unit>& OnLevelsListUpdated() const override {
        return _onLevelsListUpdated;
    }
    bool Initialize() override;
    [[nodiscard]] const SavedLevelList& GetDownloadedUserLevelsPopular(TimeGroup timegroup) override {
        return AccessDownloadedUserLevelsPopular(timegroup);
    }
    eng::Task<> DownloadNextNewLevels(int count) override;
    eng::Task<> DownloadNextPopularLevels(int count, TimeGroup timeGroup) override;
    eng::Task<> DownloadNextCustomLevelsByAuthor(int count, const std::string& author) override;
    eng::Task<> DownloadNextCustomLevelsByName(int count, const std::string& name) override;
    void ResetCustomSearch() override;
    eng::Task<std::string> PublishLevel(std::shared_ptr<SavedLevelContainer> levelContainer,
                                        std::string userId) override;
    // The four like and dislike methods differ only in counter and sign. They change the online
    // counter alone; the likes held by containers already listed stay as downloaded.
    eng::Task<> AddLike(std::string id) override { return ChangeCounter(std::move(id), online::Counter::Likes, 1); }
    eng::Task<> RemoveLike(std::string id) override { return ChangeCounter(std::move(id), online::Counter::Likes, -1); }
    eng::Task<> AddDislike(std::string id) override {
        return ChangeCounter(std::move(id), online::Counter::Dislikes, 1);
    }
    eng::Task<> RemoveDislike(std::string id) override {
        return ChangeCounter(std::move(id), online::Counter::Dislikes, -1);
    }
    eng::Task<> DeleteLevel(std::shared_ptr<SavedLevelContainer> levelContainer) override;

    /// A new level made from a listed record.
    [[nodiscard]] static std::shared_ptr<SavedLevelContainer> DocumentToContainer(const online::LevelRecord& document);
    /// Where the window of `timeGroup` starts when the device's local time is `now`: microseconds since
    /// 1970-01-01 UTC; 0 for `All`.
    [[nodiscard]] static int64_t WindowStart(TimeGroup timeGroup, const eng::LocalDateTime& now);

private:
    using QueryModifier = std::function<void(online::ListQuery&)>;

    // Creates an empty list on a window's first use. std::map keeps references valid when other
    // windows are added, so the list handed out, or held by a running download, stays the same
    // object.
    SavedLevelList& AccessDownloadedUserLevelsPopular(TimeGroup timeGroup) {
        return _downloadedUserLevelsPopular[timeGroup];
    }
    // `queryModifier` fills in the listing kind and search text; the limit is set before it runs.
    // Failures other than cancellation are logged, not passed on.
    eng::Task<> DownloadNextCustomLevels(int count, QueryModifier queryModifier);
    /// Reads one page and appends it to `list`, moving `cursor` to its last level. Does nothing while another
    /// listing downloads.
    eng::Task<> Download(online::ListQuery query, SavedLevelList& list, std::optional<online::ListCursor>& cursor);
    // Adds `delta` to one counter of the level with that id; failures reach the caller.
    eng::Task<> ChangeCounter(std::string id, online::Counter counter, int delta);
    // Throws eng::Error until Initialize has run.
    void RequireInitialized() const;

    eng::Inject<IOnlineBackend> _backend;
    bool _initialized = false;
    // Empty means the listing starts from its first page; otherwise it names the last level
    // already appended to the list.
    std::optional<online::ListCursor> _lastDocumentNew;
    SavedLevelList _downloadedUserLevelsNew;
    std::map<TimeGroup, SavedLevelList> _downloadedUserLevelsPopular;
    // Keyed like the popular lists. Looking up a window for the first time inserts an empty
    // cursor, which starts that window at its beginning.
    std::map<TimeGroup, std::optional<online::ListCursor>> _lastDocumentsPopular;
    std::optional<online::ListCursor> _lastDocumentCustom;
    SavedLevelList _downloadedUserLevelsCustom;
    // Raised by DeleteLevel only; a finished download does not announce its new levels here, so
    // callers await the task instead.
    eng::Subject<eng::Unit> _onLevelsListUpdated;
    // True from just before the page request until it returns or fails. It is a plain bool without
    // locking, which relies on the main-loop rule.
    bool _downloadingLevels = false;
};

}  // namespace lv
