/*
 * Pages through the online level listings and sends publishing, counter changes and deletions to
 * the backend. The listing methods build a query and hand it to Download together with the list
 * and cursor it belongs to; Download fetches one page, appends it and moves the cursor, so the
 * next call continues from there. One flag shared by the listings lets a single download run at a
 * time. Write operations sign in with the token they are given before they act, and local state
 * changes after the backend call has succeeded.
 */
#include "editor/online/level_online_db_service_impl.h"

#include <ctime>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

// `month` runs from 1 to 12. Century years are leap years only when divisible by 400: February has
// 28 days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

/// The same wall-clock time `months` calendar months earlier; a day that month lacks becomes its last day.
eng::LocalDateTime MonthsEarlier(eng::LocalDateTime date, int months) {
    // Counts months from year 0 so that borrowing across a year needs no special case. January
    // 2024 less 1 gives 24287, which is 2023 and remainder 11, so December 2023. For 31 March 2024
    // less 1 the month becomes February and the day is cut to 29.
    int index = date.year * 12 + (date.month - 1) - months;
    date.year = index / 12;
    date.month = index % 12 + 1;
    date.day = std::min(date.day, DaysInMonth(date.year, date.month));
    return date;
}

/// Seconds since 1970-01-01 UTC of a wall-clock time of the device's time zone.
int64_t LocalToUtcSeconds(const eng::LocalDateTime& local) {
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    fields.tm_year = local.year - 1900;
    fields.tm_mon = local.month - 1;
    fields.tm_mday = local.day;
    fields.tm_hour = local.hour;
    fields.tm_min = local.minute;
    fields.tm_sec = local.second;
    fields.tm_isdst = -1;  // the zone's rules say whether summer time applies
    return static_cast<int64_t>(std::mktime(&fields));
}

}  // namespace

bool LevelOnlineDbService::Initialize() {
    _initialized = true;
    _downloadedUserLevelsNew.clear();
    _downloadedUserLevelsCustom.clear();
    _downloadedUserLevelsPopular.clear();
    return true;
}

void LevelOnlineDbService::RequireInitialized() const {
    if (!_initialized) {
        throw eng::Error("The online level collection is used before Initialize");
    }
}

int64_t LevelOnlineDbService::WindowStart(TimeGroup timeGroup, const eng::LocalDateTime& now) {
    constexpr int64_t kDay = 86400;
    eng::LocalDateTime start;
    switch (timeGroup) {
        case TimeGroup::Today:
            start = eng::LocalDateTime::FromSecondsSinceEpoch(now.SecondsSinceEpoch() - kDay);
            break;
        case TimeGroup::Week:
            start = eng::LocalDateTime::FromSecondsSinceEpoch(now.SecondsSinceEpoch() - 7 * kDay);
            break;
        case TimeGroup::Month:
            start = MonthsEarlier(now, 1);
            break;
        case TimeGroup::Year:
            start = MonthsEarlier(now, 12);
            break;
        case TimeGroup::All:
            return 0;
    }
    // Seconds become microseconds, the unit of `since`.
    return LocalToUtcSeconds(start) * 1000000;
}

std::shared_ptr<SavedLevelContainer> LevelOnlineDbService::DocumentToContainer(const online::LevelRecord& document) {
    auto level = std::make_shared<SavedLevelContainer>();
    level->SetId(document.id);
    level->SetAuthor(document.author);
    level->SetName(document.name);
    level->SetData(document.data);
    level->SetImage(document.image);
    // The record's like count is 64 bits wide and the container takes an int, so larger counts
    // stop at the limit: 3,000,000,000 becomes 2,147,483,647 instead of wrapping.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    level->SetLikes(static_cast<int>(std::clamp(document.likes, kMin, kMax)));
    return level;
}

// `list` and `cursor` are references used again after the wait, so they must outlive the download;
// the callers pass members of this service. An empty cursor asks for the first page.
eng::Task<> LevelOnlineDbService::Download(online::ListQuery query, SavedLevelList& list,
                                           std::optional<online::ListCursor>& cursor) {
    RequireInitialized();
    if (_downloadingLevels) {
        co_return;
    }
    _downloadingLevels = true;
    query.after = cursor;
    std::vector<online::LevelRecord> page;
    try {
        page = co_await _backend->CallAsync<std::vector<online::LevelRecord>>(
            [query](online::IBackend& backend, const std::string&) { return backend.ListLevels(query); });
    } catch (...) {
        // The flag is cleared on failure too; otherwise one failed page would block every later
        // listing. List and cursor are still untouched here, so a retry asks for the same page.
        _downloadingLevels = false;
        throw;
    }
    _downloadingLevels = false;
    // The cursor advances with each record and ends at the last one. An empty page leaves both
    // list and cursor as they were.
    for (const auto& document : page) {
        cursor = online::ListCursor::After(document, query.listing);
        list.push_back(DocumentToContainer(document));
    }
}

// Returns the download's task directly, without a handler, so a failure reaches whoever awaits it,
// unlike in the popular and custom listings.
eng::Task<> LevelOnlineDbService::DownloadNextNewLevels(int count) {
    online::ListQuery query;
    query.listing = online::Listing::Newest;
    query.limit = count;
    return Download(std::move(query), _downloadedUserLevelsNew, _lastDocumentNew);
}

eng::Task<> LevelOnlineDbService::DownloadNextPopularLevels(int count, TimeGroup timeGroup) {
    online::ListQuery query;
    query.listing = online::Listing::Popular;
    query.limit = count;
    query.since = WindowStart(timeGroup, eng::Engine::Current().GetClock().Now());
    // Cancellation is passed on so that the awaiting code stops as well; other standard exceptions
    // end in the log, including the one for use before Initialize, since Download raises it inside
    // this block.
    try {
        co_await Download(std::move(query), AccessDownloadedUserLevelsPopular(timeGroup),
                          _lastDocumentsPopular[timeGroup]);
    } catch (const eng::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        eng::LogInfo("{}", e.what());
    }
}

// The text is captured by value, so the search does not depend on the caller's string staying
// alive.
eng::Task<> LevelOnlineDbService::DownloadNextCustomLevelsByAuthor(int count, const std::string& author) {
    return DownloadNextCustomLevels(count, [author](online::ListQuery& query) {
        query.listing = online::Listing::Author;
        query.text = author;
    });
}

eng::Task<> LevelOnlineDbService::DownloadNextCustomLevelsByName(int count, const std::string& name) {
    return DownloadNextCustomLevels(count, [name](online::ListQuery& query) {
        query.listing = online::Listing::Name;
        query.text = name;
    });
}

// Author and name searches share one list and one cursor. A new search text therefore needs
// ResetCustomSearch first, or its results are appended to the old ones and start from the old
// position.
eng::Task<> LevelOnlineDbService::DownloadNextCustomLevels(int count, QueryModifier queryModifier) {
    online::ListQuery query;
    query.limit = count;
    queryModifier(query);
    try {
        co_await Download(std::move(query), _downloadedUserLevelsCustom, _lastDocumentCustom);
    } catch (const eng::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        eng::LogInfo("Couldn't load: {}", e.what());
    }
}

// Refused during a download because Download would afterwards append its page to the emptied list
// and set the cursor again, so the fresh search would begin in the middle of the old one.
void LevelOnlineDbService::ResetCustomSearch() {
    if (_downloadingLevels) {
        return;
    }
    _downloadedUserLevelsCustom.clear();
    _lastDocumentCustom.reset();
}

eng::Task<std::string> LevelOnlineDbService::PublishLevel(std::shared_ptr<SavedLevelContainer> levelContainer,
                                                          std::string /*userId*/) {
    RequireInitialized();
    // The backend names the signed-in player as the author and stamps the upload time itself.
    online::LevelDraft draft{
        .name = levelContainer->Name(), .data = levelContainer->Data(), .image = levelContainer->Image()};
    auto id = co_await _backend->CallAsync<std::string>([draft](online::IBackend& backend, const std::string& token) {
        backend.SignIn(token);
        return backend.PublishLevel(token, draft);
    });
    eng::LogInfo("Added data");
    // Reached only when the backend accepted the level; after a failure the container keeps the id
    // it had.
    levelContainer->SetId(id);
    co_return id;
}

eng::Task<> LevelOnlineDbService::ChangeCounter(std::string id, online::Counter counter, int delta) {
    RequireInitialized();
    co_await _backend->RunAsync([id, counter, delta](online::IBackend& backend, const std::string& token) {
        backend.SignIn(token);
        backend.ChangeCounter(token, id, counter, delta);
    });
}

// The container changes only after the online deletion succeeded, so a failure leaves its id and
// the lists intact.
eng::Task<> LevelOnlineDbService::DeleteLevel(std::shared_ptr<SavedLevelContainer> levelContainer) {
    RequireInitialized();
    co_await _backend->RunAsync([id = levelContainer->Id()](online::IBackend& backend, const std::string& token) {
        backend.SignIn(token);
        backend.DeleteLevel(token, id);
    });
    levelContainer->SetId("");
    // Compares pointers, not ids: another container made from the same record stays in its list.
    // Cursors do not move, so paging continues where it was.
    auto drop = [&levelContainer](SavedLevelList& list) { std::erase(list, levelContainer); };
    drop(_downloadedUserLevelsNew);
    for (auto& [timeGroup, list] : _downloadedUserLevelsPopular) {
        drop(list);
    }
    drop(_downloadedUserLevelsCustom);
    _onLevelsListUpdated.OnNext();
}

}  // namespace lv
