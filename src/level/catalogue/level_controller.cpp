#include "level/catalogue/level_controller.h"

#include "core/helpers/random_help.h"

namespace lv {

namespace {

/// The stars of a game as a status: 1 to 3 are the won statuses, anything else is `ZeroStars`.
LevelCompletionStatus StatusOfStars(int stars) {
    return stars >= 1 && stars <= 3 ? static_cast<LevelCompletionStatus>(stars + 1) : LevelCompletionStatus::ZeroStars;
}

}  // namespace

eng::Task<> LevelController::LoadLevelAndInitialize(std::string roadmap, int level) {
    _disposableCache.DisposeAll();
    _currentLevelContext = co_await _levelLoader->LoadLevelAsync(roadmap, level);
    co_await _currentLevelContext->Initialize();
    auto context = _currentLevelContext.As<IMainLevelContext>();
    if (!context) {
        throw eng::Error("The level context of " + roadmap + " " + std::to_string(level) +
                         " is not a main level context");
    }
    _disposableCache.Add(
        context->Stars().Subscribe([this](const int& stars) { _currentLevelStatus.SetValue(StatusOfStars(stars)); }));
    _disposableCache.Add(context->OnWin().Subscribe([this] {
        AddAttempt();
        _onLevelWin.OnNext();
    }));
    _disposableCache.Add(context->OnLose().Subscribe([this] {
        AddAttempt();
        _onLevelLose.OnNext();
    }));
    _currentRoadmap.SetValue(roadmap);
    _currentLevel.SetValue(level);
    _attempts.SetValue(0);
}

eng::Task<> LevelController::LoadNextLevel() {
    if (_currentLevel.Value() < _levelLoader->LevelsCount(_currentRoadmap.Value())) {
        co_await LoadLevelAndInitialize(_currentRoadmap.Value(), _currentLevel.Value() + 1);
    } else {
        co_await LoadLastOpenedLevel();
    }
}

eng::Task<> LevelController::LoadLastOpenedLevel() {
    for (const auto& roadmap : Roadmaps::All) {
        int completed = _levelsStatusService->GetCompletedLevelsCount(roadmap).Value();
        // More wins than levels (a roadmap that has lost levels since) counts as finished as well.
        if (completed < _levelLoader->LevelsCount(roadmap)) {
            co_await LoadLevelAndInitialize(roadmap, completed + 1);
            co_return;
        }
    }
    // Everything is won: a random level, neither one of the first three nor one of the last two where there
    // are enough of them, else any level of the roadmap.
    const auto& roadmap = List::GetRandom(Roadmaps::All);
    int count = _levelLoader->LevelsCount(roadmap);
    auto& random = eng::Engine::Current().GetRandom();
    int level = count < 6 ? random.Range(1, count + 1) : random.Range(4, count - 1);
    co_await LoadLevelAndInitialize(roadmap, level);
}

eng::Task<> LevelController::UnloadLevel() {
    _currentLevelContext.Reset();
    return _levelLoader->UnloadCurrentLevel();
}

void LevelController::RestartLevel() {
    AddAttempt();
    _currentLevelContext->Restart();
}

void LevelController::SkipLevel() {
    _onLevelSkip.OnNext(_currentLevel.Value());
    _onLevelWin.OnNext();
}

}  // namespace lv
