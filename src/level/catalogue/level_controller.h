#pragma once

#include <string>

#include "core/helpers/disposables_cache.h"
#include "engine/di/container.h"
#include "level/catalogue/level_catalogue.h"

namespace lv {

/// The level controller of the main game. It loads scenes only through the level catalogue and reads the saved
/// progress; it stores none itself.
class LevelController final : public ILevelController, public eng::IDisposable, public eng::Managed {
public:
    void Inject(eng::Injector& injector) {
        injector.Get(_levelLoader);
        injector.Get(_levelsStatusService);
    }

    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const override {
        return _currentRoadmap;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const override { return _currentLevel; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<LevelCompletionStatus>& CurrentLevelStatus() const override {
        return _currentLevelStatus;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Attempts() const override { return _attempts; }
    [[nodiscard]] const eng::IObservable<>& OnLevelWin() const override { return _onLevelWin; }
    [[nodiscard]] const eng::IObservable<>& OnLevelLose() const override { return _onLevelLose; }
    [[nodiscard]] const eng::IObservable<int>& OnLevelSkip() const override { return _onLevelSkip; }
    [[nodiscard]] eng::Ref<ILevelContext> CurrentLevelContext() const override { return _currentLevelContext; }

    eng::Task<> LoadLastOpenedLevel() override;
    eng::Task<> LoadLevel(std::string roadmap, int level) override {
        return LoadLevelAndInitialize(std::move(roadmap), level);
    }
    eng::Task<> LoadNextLevel() override;
    eng::Task<> UnloadLevel() override;
    void RestartLevel() override;
    void SkipLevel() override;

    /// Ends the subscriptions on the current level context.
    void Dispose() override { _disposableCache.Dispose(); }

private:
    /// Loads and initialises the level, follows its context, and only then publishes the new roadmap and level.
    eng::Task<> LoadLevelAndInitialize(std::string roadmap, int level);
    void AddAttempt() { _attempts.SetValue(_attempts.Value() + 1); }

    eng::Inject<ILevelLoader> _levelLoader;
    eng::Inject<ILevelsStatusService> _levelsStatusService;
    eng::Ref<ILevelContext> _currentLevelContext;
    eng::ReactiveProperty<LevelCompletionStatus> _currentLevelStatus{LevelCompletionStatus::ZeroStars};
    eng::ReactiveProperty<int> _attempts{0};
    eng::ReactiveProperty<std::string> _currentRoadmap{"Normal"};
    eng::ReactiveProperty<int> _currentLevel{0};
    eng::Subject<> _onLevelWin;
    eng::Subject<> _onLevelLose;
    eng::Subject<int> _onLevelSkip;
    DisposablesCache _disposableCache;
};

}  // namespace lv
