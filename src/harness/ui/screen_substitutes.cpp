/*
 * Keeps rewards, level statuses and a level's readings in memory and turns screen requests into
 * log lines. Rewards go straight into the injected wallet, and requests return finished tasks. The
 * level context copies its described fields into reactive properties on injection, hands itself to
 * the level controller, and can then drain ink and time frame by frame.
 */
#include "harness/ui/screen_substitutes.h"

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "harness/level/level_substitutes.h"

namespace lv {

namespace {

const char* ModeName(LevelLoadingMode mode) {
    return mode == LevelLoadingMode::NextLevel ? "next level" : "same level";
}

const char* NextName(LevelLoadingNextState next) {
    switch (next) {
        case LevelLoadingNextState::Level:
            return "play";
        case LevelLoadingNextState::MenuHomeScreen:
            return "home screen";
        case LevelLoadingNextState::MenuShopScreen:
            return "shop screen";
    }
    return "";
}

}  // namespace

void TestRewardService::GenerateAndClaimReward(int starsDelta, int level, const std::string& roadmap) {
    // Ten per star gained: a delta of 2 pays 20, and a negative one pays nothing.
    _total = std::max(starsDelta, 0) * 10;
    _moneyService->CurrentMoney().SetValue(_moneyService->CurrentMoney().Value() + _total);
}

void TestRewardService::DoubleAndClaimReward() {
    // Pays the same amount once more before doubling the total: after a payment of 20 the wallet
    // gains another 20 and the total reads 40. Doubling first would add 40.
    _moneyService->CurrentMoney().SetValue(_moneyService->CurrentMoney().Value() + _total);
    _total *= 2;
}

void TestLevelsStatusService::SetLevelStatus(const std::string& roadmap, int level, LevelCompletionStatus status) {
    // The log prints the number one higher than the key holds: 4 is logged as level 5.
    eng::LogInfo("[TestLevelsStatusService] {} level {} now {}", roadmap, level + 1, static_cast<int>(status));
    _statuses[{roadmap, level}] = status;
}

LevelCompletionStatus TestLevelsStatusService::GetLevelStatus(const std::string& roadmap, int level) {
    auto found = _statuses.find({roadmap, level});
    return found == _statuses.end() ? LevelCompletionStatus::ZeroStars : found->second;
}

eng::Task<> TestScreenStateRequests::GoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) {
    eng::LogInfo("[TestAppStateService] level loading: {}, then {}", ModeName(mode), NextName(next));
    return eng::CompletedTask();
}

eng::Task<bool> TestScreenStateRequests::TryGoToLevelLoadingAsync(LevelLoadingMode mode, LevelLoadingNextState next) {
    eng::LogInfo("[TestAppStateService] level loading: {}, then {}", ModeName(mode), NextName(next));
    return eng::FromResult(true);
}

eng::Task<bool> TestScreenStateRequests::TryGoToMenuHomeAsync() {
    eng::LogInfo("[TestAppStateService] menu: home screen");
    return eng::FromResult(true);
}

eng::Task<bool> TestScreenStateRequests::TryRestartInGameAsync() {
    eng::LogInfo("[TestAppStateService] in game: restart");
    return eng::FromResult(true);
}

void TestMainLevelContext::Describe(eng::Fields& fields) {
    fields.Add("level", _level);
    fields.Add("stars", _stars);
    fields.Add("ink", _ink);
    fields.Add("timer", _timer);
    fields.Add("drain", _drain);
    fields.Add("levelMessage", _levelMessage);
}

void TestMainLevelContext::Inject(eng::Injector& injector) {
    injector.Get(_levelController);
    _inkProperty.SetValue(_ink);
    _timerProperty.SetValue(_timer);
    _starsProperty.SetValue(_stars);
    if (auto* controller = dynamic_cast<TestLevelController*>(&*_levelController)) {
        controller->SetCurrentLevel(_level, eng::Ref<ILevelContext>::To(*this));
        // The clamp keeps the cast below in range: it counts up from `ZeroStars` and relies on the
        // next three statuses following in order.
        int stars = std::clamp(_stars, 0, 3);
        controller->SetCurrentLevelStatus(
            static_cast<LevelCompletionStatus>(static_cast<int>(LevelCompletionStatus::ZeroStars) + stars));
    }
}

void TestMainLevelContext::Update() {
    if (!_drain) {
        return;
    }
    _elapsed += static_cast<double>(GetEngine().GetTime().DeltaTime());
    // Both values come from the starting fields and the total time, not from the last frame. With
    // ink 1 and timer 5, after 2.5 seconds ink is 0.625 and the timer, which counts whole seconds,
    // is 3. Ink stops at -0.1, the timer at 0.
    _inkProperty.SetValue(std::max(-0.1f, _ink - static_cast<float>(_elapsed) * 0.15f));
    _timerProperty.SetValue(std::max(0, _timer - static_cast<int>(_elapsed)));
}

void TestMainLevelContext::Restart() {
    // `Update` works from `_elapsed`, so without this reset a draining level would drop back to
    // its old readings on the next frame.
    _elapsed = 0;
    _inkProperty.SetValue(1);
    _timerProperty.SetValue(_timer);
}

}  // namespace lv
