/*
 * Shows the day's hard-level quests as cards and starts the one the player picks. Show asks the
 * quest service for the list and builds, injects and binds a card for each fitting quest before
 * the popup animates in. A press on a card hides the popup through the popup service and then goes
 * to the quest.
 */
#include "ui/popups/daily_quest_popup.h"

#include <string>

#include "engine/content/scene_loader.h"
#include "engine/locale/localization.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace lv {

void DailyQuestHardLevelCard::Describe(eng::Fields& fields) {
    fields.Add("playButton", _playButton);
    fields.Add("notCompletedPanel", _notCompletedPanel);
    fields.Add("completedPanel", _completedPanel);
    fields.Add("rewardIndicator", _rewardIndicator);
    fields.Add("levelText", _levelText);
}

void DailyQuestHardLevelCard::SetQuest(std::shared_ptr<DailyQuestHardLevel> quest) {
    if (!_initialized) {
        _initialized = true;
        // The handler reads the attached quest when pressed, so a later SetQuest changes what the
        // button starts without a second subscription, which would run Play twice per press.
        _playButton->OnClick().Subscribe([this] { Play().Forget(); }).AddTo(*this);
    }
    _attachedQuest = std::move(quest);
    bool completed = _attachedQuest->IsCompleted();
    _completedPanel->SetActive(completed);
    _notCompletedPanel->SetActive(!completed);
    _rewardIndicator->SetMoney(_attachedQuest->Reward().Money());
    _rewardIndicator->SetCoins(_attachedQuest->Reward().Coins());
    if (_levelText) {
        _levelText->SetText(GetEngine().GetModule<eng::Localization>().Translate("level") + " " +
                            std::to_string(_attachedQuest->Level()));
    }
}

eng::Task<> DailyQuestHardLevelCard::Play() {
    // Hiding the popup unloads this card, so the quest is copied into the coroutine first. After
    // the wait no member may be touched.
    auto quest = _attachedQuest;
    if (auto popups = _popupService.Get() ? _popupService.Lock() : nullptr) {
        co_await popups->HideCurrentPopup();
    }
    co_await quest->GoToQuest();
}

void DailyQuestPopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("questCardsContainer", _questCardsContainer);
    fields.Add("closeButton", _closeButton);
    fields.Add("questCardTemplate", _questCardTemplate);
    fields.Add("hoursRemainingText", _hoursRemainingText);
}

eng::Task<> DailyQuestPopup::InitializeAsync() {
    // Captures the shared subject rather than this, which keeps the subject alive while it
    // notifies, even if a listener gets rid of the popup.
    _closeButton->OnClick().Subscribe([closed = _onClosed] { closed->OnNext(); }).AddTo(*this);
    co_await ABasePopup::InitializeAsync();
}

eng::Task<> DailyQuestPopup::Show() {
    auto& world = GetEngine().GetWorld();
    auto children = _questCardsContainer->Children();  // the objects go at the end of the frame
    for (const auto& child : children) {
        world.Destroy(*child);
    }
    _hoursRemainingText->SetText(GetEngine().GetModule<eng::Localization>().Translate("hours_remaining") + " " +
                                 std::to_string(_dailyQuestService->GetHoursRemaining()));
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    for (const auto& quest : _dailyQuestService->GetDailyQuests()) {
        // Cards can show hard-level quests only; other kinds are passed over, so three quests with
        // one of another kind give two cards.
        auto hardLevel = std::dynamic_pointer_cast<DailyQuestHardLevel>(quest);
        if (!hardLevel) {
            continue;
        }
        auto object = loader.Instantiate(_questCardTemplate.key, *Object().GetScene(), _questCardsContainer.Get());
        // The card's popup service arrives through this injection, so it has to happen before play
        // can be pressed.
        _objectResolver->InjectHierarchy(*object);
        object->GetTransform().SetLocalScale({1, 1});
        object->GetComponent<DailyQuestHardLevelCard>()->SetQuest(hardLevel);
    }
    // Comes last so that the popup appears with its new cards already in place.
    co_await ABasePopup::Show();
}

}  // namespace lv
