#pragma once

#include <memory>

#include "engine/content/asset.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/quests/daily_quest.h"
#include "ui/popups/reward_indicator.h"
#include "ui/screens_core/base_screen.h"

namespace lv {

/// One daily quest in the quest popup: its level, its reward, and a play button that closes the popup and starts
/// the quest. A completed quest shows its "done" panel, which has no play button.
class DailyQuestHardLevelCard final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    /// A popup scene opened on its own has no popup service: its card then starts the quest without hiding it.
    void Inject(eng::Injector& injector) override { injector.TryGet(_popupService); }

    /// Binds the card to the quest for its life; the play button is subscribed on the first call only.
    void SetQuest(std::shared_ptr<DailyQuestHardLevel> quest);
    /// What a press of play does: hides the popup (unloading this card with it), then asks for the quest's level.
    eng::Task<> Play();
    [[nodiscard]] const std::shared_ptr<DailyQuestHardLevel>& AttachedQuest() const { return _attachedQuest; }

private:
    eng::Inject<IPopupService> _popupService;
    eng::Ref<eng::Button> _playButton;
    eng::Ref<eng::GameObject> _notCompletedPanel;
    eng::Ref<eng::GameObject> _completedPanel;
    eng::Ref<DailyQuestRewardIndicator> _rewardIndicator;
    eng::Ref<eng::Text> _levelText;
    std::shared_ptr<DailyQuestHardLevel> _attachedQuest;
    bool _initialized = false;
};

/// Today's daily quests as cards, rebuilt at every show, with the hours until they change. Its close button raises
/// `OnClosed`; it never hides itself.
class DailyQuestPopup final : public ABasePopup, public IDailyQuestPopup {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override {
        injector.Get(_dailyQuestService);
        injector.Get(_objectResolver);
    }

    eng::Task<> InitializeAsync() override;
    /// Replaces whatever the cards' container holds with one card per hard-level quest, then animates in.
    eng::Task<> Show() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return *_onClosed; }

private:
    eng::Inject<IDailyQuestService> _dailyQuestService;
    eng::Inject<eng::Container> _objectResolver;
    eng::Ref<eng::GameObject> _questCardsContainer;
    eng::Ref<eng::Button> _closeButton;
    eng::ContentRef _questCardTemplate;
    eng::Ref<eng::Text> _hoursRemainingText;
    std::shared_ptr<eng::Subject<>> _onClosed = std::make_shared<eng::Subject<>>();
};

}  // namespace lv
