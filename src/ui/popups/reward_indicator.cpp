/*
 * Shows a reward's money and coins as two independent parts, each switched on or off by its own
 * setter through the shared `ShowAmount`.
 */
#include "ui/popups/reward_indicator.h"

#include <string>

namespace lv {

namespace {

// An amount of 5 turns the part on and writes "5"; a later 0 hides it with "5" still in the label,
// which the next positive amount overwrites.
void ShowAmount(const eng::Ref<eng::GameObject>& part, const eng::Ref<eng::Text>& label, int amount) {
    if (amount <= 0) {
        part->SetActive(false);
        return;
    }
    part->SetActive(true);
    label->SetText(std::to_string(amount));
}

}  // namespace

void DailyQuestRewardIndicator::Describe(eng::Fields& fields) {
    fields.Add("moneyIndicator", _moneyIndicator);
    fields.Add("coinsIndicator", _coinsIndicator);
    fields.Add("moneyValueText", _moneyValueText);
    fields.Add("coinsValueText", _coinsValueText);
}

void DailyQuestRewardIndicator::SetMoney(int money) {
    ShowAmount(_moneyIndicator, _moneyValueText, money);
}

void DailyQuestRewardIndicator::SetCoins(int coins) {
    ShowAmount(_coinsIndicator, _coinsValueText, coins);
}

}  // namespace lv
