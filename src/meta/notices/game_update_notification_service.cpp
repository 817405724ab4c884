/*
 * Decides whether the remote configuration offers a higher version than the running one and, if
 * so, shows a warning popup and waits until it is closed. TryShowGameUpdate loads the saved
 * record, fetches the offered version and passes it to IsDue, which drops a version already
 * recorded and leaves the rest to IsNewAppVersion. The record must be loaded first, because the
 * check and Save dereference it without testing for null. It is written during the check, before
 * the popup opens, so closing the popup saves nothing more.
 */
#include "meta/notices/game_update_notification_service.h"

#include <charconv>
#include <exception>
#include <vector>

#include "core/saves/load_or_fresh.h"
#include "engine/core/log.h"
#include "engine/locale/localization.h"
#include "engine/reactive/observable.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

// Keeps empty parts: "1..2" gives three parts and an empty text gives one. The views point into
// the caller's string, which must outlive them.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        auto dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

/// A whole part in decimal digits, optionally signed, that fits 32 bits.
bool ParsePart(std::string_view part, int32_t& value) {
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed first.
    if (!part.empty() && part.front() == '+') {
        part.remove_prefix(1);
    }
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end check rejects trailing characters, so "3b" fails although its 3 was read.
    return !part.empty() && error == std::errc() && end == part.data() + part.size();
}

// Folds only the letters A to Z; other bytes must match exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string Translate(const std::string& term) {
    if (auto* localization = eng::Engine::Current().FindModule<eng::Localization>()) {
        return localization->Translate(term);
    }
    return term;
}

}  // namespace

GameUpdateNotificationService::GameUpdateNotificationService(BinarySerializer serializer, std::string currentVersion)
    : _serializer(std::move(serializer)), _currentVersion(std::move(currentVersion)) {
}

eng::Task<> GameUpdateNotificationService::InitializeIfNeeded() {
    if (!_saveData) {
        _saveData = std::make_unique<SaveDate>(LoadOrFresh<SaveDate>(_serializer, std::string(kFile)));
    }
    co_return;
}

void GameUpdateNotificationService::Save() {
    _serializer.Save(*_saveData, std::string(kFile));
}

std::string GameUpdateNotificationService::NewAppVersion() const {
    // The running version as fallback passes through the same check: it is recorded once, then
    // compares equal part by part.
    return _remoteConfigService.IsAlive() ? _remoteConfigService->NewAppVersion() : _currentVersion;
}

bool GameUpdateNotificationService::IsNewAppVersion(const std::string& currentVersion, const std::string& newVersion) {
    auto current = SplitAtDots(currentVersion);
    auto next = SplitAtDots(newVersion);
    if (current.size() != next.size()) {
        return false;
    }
    // Recorded before the comparison, so an older or unreadable offer is also dropped by IsDue
    // next time.
    _saveData->LastNotificationVersion = newVersion;
    Save();
    for (size_t i = 0; i < current.size(); ++i) {
        int32_t have = 0;
        int32_t offered = 0;
        bool haveParsed = ParsePart(current[i], have);
        bool offeredParsed = ParsePart(next[i], offered);
        // Parts are read one pair at a time, so 1.2.0 against "1.3.x" is settled at 2 < 3 and the
        // x is never parsed.
        if (!haveParsed || !offeredParsed) {
            return false;
        }
        // Comparing numbers rather than text makes 1.10 newer than 1.9.
        if (have != offered) {
            // The first part that differs decides: a larger running part means the offer is older.
            return have < offered;
        }
    }
    return false;
}

bool GameUpdateNotificationService::IsDue(const std::string& newVersion) {
    try {
        // An empty stored version stands for none, which only an empty remote value would match.
        if (EqualIgnoringCase(_saveData->LastNotificationVersion, newVersion)) {
            return false;
        }
        return IsNewAppVersion(_currentVersion, newVersion);
    } catch (const std::exception& error) {
        // A failed save inside IsNewAppVersion also ends here, and then no popup is shown.
        eng::LogWarning("The update check failed: {}", error.what());
        return false;
    }
}

eng::Task<EPlayerActionResult> GameUpdateNotificationService::TryShowGameUpdate() {
    co_await InitializeIfNeeded();
    auto newVersion = NewAppVersion();
    if (!IsDue(newVersion)) {
        co_return EPlayerActionResult::None;
    }
    auto text = Translate("update_app_version") + " v" + newVersion + " \n\n " + Translate("new_app_version_text");
    auto popup = co_await _popupService->ShowPopup<IWarningMessagePopup>(
        [text](IWarningMessagePopup& shown) { shown.SetText(text); });
    co_await eng::FirstAsync(popup->OnClosed());
    co_await _popupService->HideCurrentPopup();
    co_return EPlayerActionResult::None;
}

}  // namespace lv
