#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/text.h"

namespace lv {

/// The money and coins of one reward, each part shown only when it pays something.
class DailyQuestRewardIndicator final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    /// 0 or less hides the money part and leaves its label as it was.
    void SetMoney(int money);
    void SetCoins(int coins);

private:
    eng::Ref<eng::GameObject> _moneyIndicator;
    eng::Ref<eng::GameObject> _coinsIndicator;
    eng::Ref<eng::Text> _moneyValueText;
    eng::Ref<eng::Text> _coinsValueText;
};

}  // namespace lv
