/*
 * Sends the player to a quest's level by handing the quest itself to the loading state.
 */
#include "flow/quest_states.h"
#include "meta/quests/daily_quest.h"

namespace lv {

eng::Task<> DailyQuestHardLevel::GoToQuest() {
    // Throws std::bad_weak_ptr when no shared_ptr owns the quest.
    auto self = shared_from_this();
    (void)co_await _appStateService->TryGoToStateAsync<AppStateQuestHardLevelLoading>(
        [self](AppStateQuestHardLevelLoading& state) { state.SetTargetQuest(self); });
}

}  // namespace lv
