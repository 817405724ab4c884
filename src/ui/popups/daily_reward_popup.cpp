/*
 * Draws the reward calendar and passes the player's claim to the reward service. Refresh is the
 * single place that draws: Show calls it before the popup appears, and the service's update event
 * calls it after each change. The popup keeps no claim state of its own, only the cards, which are
 * reused from one redraw to the next.
 */
#include "ui/popups/daily_reward_popup.h"

#include <string>

#include "engine/content/scene_loader.h"
#include "engine/core/errors.h"
#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace lv {

void DailyRewardCard::Describe(eng::Fields& fields) {
    fields.Add("claimedContainer", _claimedContainer);
    fields.Add("notClaimedContainer", _notClaimedContainer);
    fields.Add("rewardIndicator", _rewardIndicator);
}

void DailyRewardCard::SetReward(const DailyQuestRewardContainer& reward) {
    _rewardIndicator->SetCoins(reward.Coins());
    _rewardIndicator->SetMoney(reward.Money());
}

void DailyRewardCard::SetClaimed(bool state) {
    _claimedContainer->SetActive(state);
    _notClaimedContainer->SetActive(!state);
}

void DailyRewardPopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("claimButton", _claimButton);
    fields.Add("closeButton", _closeButton);
    fields.Add("claimAvailableContainer", _claimAvailableContainer);
    fields.Add("claimNotAvailableContainer", _claimNotAvailableContainer);
    fields.Add("todayReward", _todayReward);
    fields.Add("hoursRemainingText", _hoursRemainingText);
    fields.Add("cardContainer", _cardContainer);
    fields.Add("dailyRewardCardPrefab", _dailyRewardCardPrefab);
}

// Meant to run once per popup: a second call would subscribe every handler again, and one press
// would then try to claim twice.
eng::Task<> DailyRewardPopup::InitializeAsync() {
    _closeButton->OnClick().Subscribe([this] { _onClosed.OnNext(); }).AddTo(*this);
    _dailyRewardService->OnRewardsUpdate().Subscribe([this] { Refresh(); }).AddTo(*this);
    // A successful claim makes the calendar announce itself, which redraws the popup.
    _claimButton->OnClick().Subscribe([this] { (void)_dailyRewardService->TryClaimReward(); }).AddTo(*this);
    co_await ABasePopup::InitializeAsync();
}

eng::Task<> DailyRewardPopup::Show() {
    Refresh();
    co_await ABasePopup::Show();
}

void DailyRewardPopup::Refresh() {
    auto& calendar = *_dailyRewardService;
    const auto& rewards = calendar.Rewards();
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    // Cards are matched to rewards by index, so the list is first brought to the same length.
    // Going from 5 rewards to 7 adds two cards, and going back removes the last two; the others
    // are kept and only refilled.
    while (_dailyRewardCards.size() < rewards.size()) {
        auto object = loader.Instantiate(_dailyRewardCardPrefab.key, *Object().GetScene(), _cardContainer.Get());
        object->GetTransform().SetLocalScale({1, 1});
        auto card = object->GetComponent<DailyRewardCard>();
        if (!card) {
            // Stops at once with the template's key in the message, since the loop below uses each
            // card without a check.
            throw eng::Error("The card template " + _dailyRewardCardPrefab.key + " has no DailyRewardCard");
        }
        _dailyRewardCards.push_back(card);
    }
    while (_dailyRewardCards.size() > rewards.size()) {
        // The reference points into the vector, so the object is destroyed before pop_back ends
        // the reference's life. An empty reference is simply dropped.
        if (auto& last = _dailyRewardCards.back()) {
            GetEngine().GetWorld().Destroy(last->Object());
        }
        _dailyRewardCards.pop_back();
    }
    int claimed = calendar.RewardsClaimed();
    for (size_t i = 0; i < rewards.size(); ++i) {
        _dailyRewardCards[i]->SetReward(rewards[i]);
        // The count of claimed rewards is also the index of the next one. With 2 claimed, cards 0
        // and 1 are marked and rewards[2] is today's.
        _dailyRewardCards[i]->SetClaimed(static_cast<int>(i) < claimed);
    }
    if (calendar.HoursRemaining() > 0) {
        auto& localization = GetEngine().GetModule<eng::Localization>();
        _hoursRemainingText->SetText(localization.Translate("hours_remaining") + " " +
                                     std::to_string(calendar.HoursRemaining()));
        // The label is switched on again because an earlier redraw with no hours left may have
        // hidden it.
        _hoursRemainingText->Object().SetActive(true);
    } else {
        _hoursRemainingText->Object().SetActive(false);
    }
    bool available = calendar.IsRewardAvailable();
    // The bounds matter once every reward is claimed: with 7 of 7 the index 7 would lie past the
    // end, so the indicator keeps its last values.
    if (available && claimed >= 0 && claimed < static_cast<int>(rewards.size())) {
        const auto& today = rewards[static_cast<size_t>(claimed)];
        _todayReward->SetCoins(today.Coins());
        _todayReward->SetMoney(today.Money());
    }
    // The two containers are set as opposites, so exactly one of them is active after each redraw.
    _claimAvailableContainer->SetActive(available);
    _claimNotAvailableContainer->SetActive(!available);
}

}  // namespace lv
