#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/states/async_state_machine.h"
#include "engine/async/task.h"
#include "engine/core/errors.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "meta/quests/daily_quest_reward.h"

namespace lv {

/// One daily quest as the quest service sees it.
class IDailyQuest {
public:
    virtual ~IDailyQuest() = default;
    /// Called once the quest is completed. A quest takes one callback; a second raises "Alrady attached".
    virtual void AtachOnCompelteCallback(std::function<void()> onCompleted) = 0;
};

/// A numbered level of a roadmap played in hard mode (drawing costs three times the ink) for a reward. Saved in the
/// quest list; its state machine is filled in by the container after it was made or loaded.
class DailyQuestHardLevel : public IDailyQuest, public std::enable_shared_from_this<DailyQuestHardLevel> {
public:
    static constexpr std::string_view kSaveName = "DailyQuestHardLevel";

    DailyQuestHardLevel() = default;
    /// `level` is 1-based.
    DailyQuestHardLevel(std::string roadmap, int level, DailyQuestRewardContainer rewardContainer)
        : _roadmap(std::move(roadmap)), _level(level), _rewardContainer(rewardContainer) {}

    void Describe(auto& members) {
        members.Add("_roadmap", _roadmap);
        members.Add("_level", _level);
        members.Add("_rewardContainer", _rewardContainer);
        members.Add("_isCompleted", _isCompleted);
    }
    void Inject(eng::Injector& injector) { injector.Get(_appStateService); }

    void AtachOnCompelteCallback(std::function<void()> onCompleted) override {
        if (_onCompleted) {
            throw eng::Error("Alrady attached");
        }
        _onCompleted = std::move(onCompleted);
    }
    [[nodiscard]] virtual const DailyQuestRewardContainer& Reward() const { return _rewardContainer; }
    [[nodiscard]] virtual bool IsCompleted() const { return _isCompleted; }
    /// Marks the quest won, then runs the completion callback (the service's saves the list).
    virtual void MarkCompleted() {
        _isCompleted = true;
        if (_onCompleted) {
            _onCompleted();
        }
    }

    [[nodiscard]] const std::string& Roadmap() const { return _roadmap; }
    [[nodiscard]] int Level() const { return _level; }

    /// Asks the state machine for this quest's level; a request during a running transition does nothing. The quest
    /// must be held by a `shared_ptr`, as the quest service holds it.
    eng::Task<> GoToQuest();

private:
    eng::Inject<IAppStateService> _appStateService;
    std::function<void()> _onCompleted;
    std::string _roadmap;
    int32_t _level = 0;
    DailyQuestRewardContainer _rewardContainer;
    bool _isCompleted = false;
};

/// Today's three quests: levels of the Normal roadmap, generated for each calendar day and kept in a save file.
class IDailyQuestService {
public:
    virtual ~IDailyQuestService() = default;
    /// Loads today's quests, or makes them when the saved ones are of another day; completes at once.
    virtual eng::Task<> InitializeAsync() = 0;
    /// 24 minus the local hour: 1 to 24.
    [[nodiscard]] virtual int GetHoursRemaining() = 0;
    /// The saved list itself, in generation order.
    [[nodiscard]] virtual std::vector<std::shared_ptr<IDailyQuest>> GetDailyQuests() = 0;
};

}  // namespace lv
