#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/di/container.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/quests/daily_reward_service.h"
#include "ui/popups/reward_indicator.h"
#include "ui/screens_core/base_screen.h"

namespace lv {

/// One step of the reward calendar: its reward, and whether it has been claimed.
class DailyRewardCard final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void SetReward(const DailyQuestRewardContainer& reward);
    void SetClaimed(bool state);

private:
    eng::Ref<eng::GameObject> _claimedContainer;
    eng::Ref<eng::GameObject> _notClaimedContainer;
    eng::Ref<DailyQuestRewardIndicator> _rewardIndicator;
};

/// The reward calendar: a card per step, the claimed ones marked, today's reward with its claim button while one is
/// due, and the hours until the next. It redraws itself whenever the calendar changes, also while on screen.
class DailyRewardPopup final : public ABasePopup, public IDailyRewardPopup {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_dailyRewardService); }
    eng::Task<> InitializeAsync() override;
    eng::Task<> Show() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }

    [[nodiscard]] const std::vector<eng::Ref<DailyRewardCard>>& Cards() const { return _dailyRewardCards; }

private:
    void Refresh();

    eng::Inject<IDailyRewardService> _dailyRewardService;
    eng::Ref<eng::Button> _claimButton;
    eng::Ref<eng::Button> _closeButton;
    eng::Ref<eng::GameObject> _claimAvailableContainer;
    eng::Ref<eng::GameObject> _claimNotAvailableContainer;
    eng::Ref<DailyQuestRewardIndicator> _todayReward;
    eng::Ref<eng::Text> _hoursRemainingText;
    eng::Ref<eng::GameObject> _cardContainer;
    eng::ContentRef _dailyRewardCardPrefab;
    std::vector<eng::Ref<DailyRewardCard>> _dailyRewardCards;
    eng::Subject<> _onClosed;
};

}  // namespace lv
