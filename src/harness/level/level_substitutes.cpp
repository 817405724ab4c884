/*
 * Replaces level-related services with calls that log and finish without doing the work. No method
 * waits: the asynchronous ones return an already completed task. Unlocking a hint is the one call
 * here that changes state; the others leave the values their class reports as they were.
 */
#include "harness/level/level_substitutes.h"

#include "engine/core/log.h"

namespace lv {

// Turns the button flag from its initial true to false; the level display flag is not touched.
void TestLevelHintService::UnlockOnCurrentLevel() {
    eng::LogInfo("Unlocked");
    _needsButton.SetValue(false);
}

eng::Task<> TestMusicService::InitializeAsync() {
    eng::LogInfo("[TestMusicService] initialized");
    return eng::CompletedTask();
}

void TestMusicService::SetMusicType(LevelMusicType levelMusicType) {
    eng::LogInfo("[TestMusicService] set music {}", eng::EnumName(levelMusicType));
}

void TestPopupMessageService::ShowMessage(const std::string& text, PopupMessageType type) {
    eng::LogInfo("[TestPopupMessageService] ShowMessage {} {}", text, eng::EnumName(type));
}

bool TestCollectibleService::CheckSenderMatch(const std::string& key, const std::string& sender) const {
    eng::LogInfo("[TestCollectibleService] CheckSenderMatch {} {}", key, sender);
    return false;
}

// Nothing is stored, so the count of an id stays 0 afterwards.
void TestCollectibleService::AddCollectible(const ICollectibleItemInfo& item, const std::string& sender, int amount,
                                            bool senderMatchesPossible) {
    eng::LogInfo("[TestCollectibleService] Add Collectible {} {}", sender, amount);
}

eng::Task<> TestLevelController::LoadLastOpenedLevel() {
    eng::LogInfo("[TestLevelController] LoadLastOpenedLevel");
    return eng::CompletedTask();
}

// The arguments reach only the log: the current level and context remain those given to
// SetCurrentLevel.
eng::Task<> TestLevelController::LoadLevel(std::string roadmap, int level) {
    eng::LogInfo("[TestLevelController] LoadLevel {} {}", roadmap, level);
    return eng::CompletedTask();
}

eng::Task<> TestLevelController::LoadNextLevel() {
    eng::LogInfo("[TestLevelController] LoadNextLevel");
    return eng::CompletedTask();
}

eng::Task<> TestLevelController::UnloadLevel() {
    eng::LogInfo("[TestLevelController] UnloadLevel");
    return eng::CompletedTask();
}

void TestLevelController::RestartLevel() {
    eng::LogInfo("[TestLevelController] RestartLevel");
}

void TestLevelController::SkipLevel() {
    eng::LogInfo("[TestLevelController] SkipLevel");
}

// The state is dropped, and reading it back still gives Something.
void TestLevelNotificationService::SetLevelNotificationState(int levelIndex, LevelNotification state,
                                                             const std::string& roadmap) {
    eng::LogInfo("SetLEvelNotificationState");
}

}  // namespace lv
