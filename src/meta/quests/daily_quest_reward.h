#pragma once

#include <cstdint>
#include <string_view>

namespace lv {

/// What a daily quest or a step of the reward calendar pays. Saved inside both records.
class DailyQuestRewardContainer {
public:
    static constexpr std::string_view kSaveName = "DailyQuestRewardContainer";

    void Describe(auto& members) {
        members.Add("_money", _money);
        members.Add("_coins", _coins);
    }

    [[nodiscard]] int Money() const { return _money; }
    [[nodiscard]] int Coins() const { return _coins; }
    /// Returns the same record, so that rewards can be built in one expression.
    DailyQuestRewardContainer& AddCoins(int coins) {
        _coins += coins;
        return *this;
    }

private:
    int32_t _money = 0;
    int32_t _coins = 0;
};

}  // namespace lv
