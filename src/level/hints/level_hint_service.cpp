/*
 * Keeps two opposite flags, show the solution or offer the button, in step with the current level
 * and roadmap. Changes of either, and each unlock, recompute both flags from scratch.
 */
#include "level/hints/level_hint_service.h"

#include "engine/di/container.h"

namespace lv {

namespace {
/// The roadmap whose first levels teach drawing: their solutions are always shown.
constexpr const char* kFirstRoadmap = "Normal";
constexpr int kLevelsAlwaysShown = 2;
}  // namespace

void LevelHintService::Inject(eng::Injector& injector) {
    injector.Get(_levelController);
}

eng::Task<> LevelHintService::InitializeAsync() {
    _compositeDisposable.Add(_levelController->CurrentLevel().Subscribe([this](const int&) { UpdateHintState(); }));
    _compositeDisposable.Add(
        _levelController->CurrentRoadmap().Subscribe([this](const std::string&) { UpdateHintState(); }));
    // Sets the flags for the level already current, without relying on a change to arrive.
    UpdateHintState();
    return eng::CompletedTask();
}

void LevelHintService::UnlockOnCurrentLevel() {
    _unlockedHints.insert(_levelController->CurrentLevel().Value());
    UpdateHintState();
}

void LevelHintService::UpdateHintState() {
    int level = _levelController->CurrentLevel().Value();
    // Level 2 of "Normal" shows its solution; level 3 there, or level 2 elsewhere, needs an
    // unlock.
    bool firstLevels = level <= kLevelsAlwaysShown && _levelController->CurrentRoadmap().Value() == kFirstRoadmap;
    if (firstLevels || _unlockedHints.contains(level)) {
        _needsButton.SetValue(false);
        _needsLevelDisplay.SetValue(true);
    } else {
        _needsButton.SetValue(true);
        _needsLevelDisplay.SetValue(false);
    }
}

}  // namespace lv
