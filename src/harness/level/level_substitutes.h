/*
 * Gives a level scene fixed or hand-set answers in place of the game's services. Hint flags,
 * level, status and context live in members that a screen can read, while collectible counts, the
 * notification mark and the notification index are constants. Values change from outside in two
 * ways: the hint flags through the writable references handed out, and the level controller's
 * level, context and status through its two setters.
 */
#pragma once

#include <string>

#include "level/catalogue/level_catalogue.h"
#include "level/collectibles/collectibles_service.h"
#include "level/hints/level_hints.h"
#include "level/marks/level_notification_service.h"
#include "meta/audio/music_service.h"
#include "ui/toasts/popup_message_service.h"

namespace lv {

/// Stand-ins for application-wide services while a level scene runs on its own. They keep their state in memory,
/// complete at once and log what the real service would have done.

class TestLevelHintService final : public ILevelHintService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    // Handed out as a writable reference, so a caller can switch the flag directly; this class
    // itself never sets it.
    eng::ReactiveProperty<bool>& NeedsLevelDisplay() override { return _needsLevelDisplay; }
    eng::ReactiveProperty<bool>& NeedsButton() override { return _needsButton; }
    void UnlockOnCurrentLevel() override;

private:
    eng::ReactiveProperty<bool> _needsLevelDisplay;
    // Starts true, so the hint button is wanted until UnlockOnCurrentLevel sets it to false.
    eng::ReactiveProperty<bool> _needsButton{true};
};

class TestMusicService final : public IMusicService {
public:
    eng::Task<> InitializeAsync() override;
    void SetMusicType(LevelMusicType levelMusicType) override;
};

class TestPopupMessageService final : public IPopupMessageService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    void ShowMessage(const std::string& text, PopupMessageType type) override;
};

// Adding changes nothing here: any id counts 0 and the total is 10, before and after
// AddCollectible.
class TestCollectibleService final : public ICollectiblesService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    [[nodiscard]] int GetCollectibleCount(const std::string& id) const override { return 0; }
    [[nodiscard]] int GetAllCountCollectibles() const override { return 10; }
    [[nodiscard]] bool CheckSenderMatch(const std::string& key, const std::string& sender) const override;
    void AddCollectible(const ICollectibleItemInfo& item, const std::string& sender, int amount,
                        bool senderMatchesPossible) override;
};

// The loading methods do not alter the values reported here; a scene sets level, context and
// status through the two setters, and roadmap and attempts keep their initial values.
class TestLevelController final : public ILevelController {
public:
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const override {
        return _roadmap;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const override { return _level; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<LevelCompletionStatus>& CurrentLevelStatus() const override {
        return _status;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Attempts() const override { return _attempts; }
    // The win, lose and skip subjects are private and nothing in the class fires them, so
    // subscribers get no event, not even after SkipLevel.
    [[nodiscard]] const eng::IObservable<>& OnLevelWin() const override { return _onLevelWin; }
    [[nodiscard]] const eng::IObservable<>& OnLevelLose() const override { return _onLevelLose; }
    [[nodiscard]] const eng::IObservable<int>& OnLevelSkip() const override { return _onLevelSkip; }
    // Holds whatever the last SetCurrentLevel call passed; UnloadLevel does not clear it.
    [[nodiscard]] eng::Ref<ILevelContext> CurrentLevelContext() const override { return _context; }
    /// A scene opened on its own hands in the level its screen shows.
    void SetCurrentLevel(int level, eng::Ref<ILevelContext> context) {
        _level.SetValue(level);
        _context = std::move(context);
    }
    void SetCurrentLevelStatus(LevelCompletionStatus status) { _status.SetValue(status); }
    eng::Task<> LoadLastOpenedLevel() override;
    eng::Task<> LoadLevel(std::string roadmap, int level) override;
    eng::Task<> LoadNextLevel() override;
    eng::Task<> UnloadLevel() override;
    void RestartLevel() override;
    void SkipLevel() override;

private:
    eng::ReactiveProperty<std::string> _roadmap;
    eng::ReactiveProperty<int> _level;
    eng::ReactiveProperty<LevelCompletionStatus> _status;
    eng::ReactiveProperty<int> _attempts;
    eng::Subject<> _onLevelWin;
    eng::Subject<> _onLevelLose;
    eng::Subject<int> _onLevelSkip;
    eng::Ref<ILevelContext> _context;
};

class TestLevelNotificationService final : public ILevelNotificationService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    [[nodiscard]] int CurrentLevelIndex() const override { return 1; }
    [[nodiscard]] LevelNotification GetLevelNotificationState(int levelIndex,
                                                              const std::string& roadmap) const override {
        // The same mark for every level and roadmap, whatever was set before.
        return LevelNotification::Something;
    }
    void SetLevelNotificationState(int levelIndex, LevelNotification state, const std::string& roadmap) override;
};

}  // namespace lv
