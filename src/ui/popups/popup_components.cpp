/*
 * Ties each component class to the name under which scene files refer to it. Besides whole popups
 * the list holds parts placed inside them, such as cards and the reward indicator.
 */
#include "ui/popups/popup_components.h"

#include "platform/ads/advertisement_service.h"

#include "platform/ads/house_card.h"
#include "ui/popups/daily_quest_popup.h"
#include "ui/popups/daily_reward_popup.h"
#include "ui/popups/delete_level_popup.h"
#include "ui/popups/event_popups.h"
#include "ui/popups/notification_popups.h"
#include "ui/popups/question_popup.h"
#include "ui/popups/reward_indicator.h"
#include "ui/popups/reward_popups.h"

namespace lv {

// The string is the key and the template argument the class, so a class can be renamed without
// touching scenes as long as its string stays. Only concrete classes can be listed: the templates
// `ABaseEventPopup` and `ANotificationPopup` are abstract and appear through their subclasses. A
// new popup needs its own line here before a scene can name it.
void RegisterPopupComponents(eng::ComponentRegistry& registry) {
    registry.Register<QuestionPopup>("QuestionPopup");
    registry.Register<WarningMessagePopup>("WarningMessagePopup");
    registry.Register<OurGamesPopup>("OurGamesPopup");
    registry.Register<HatProgressPopup>("HatProgressPopup");
    registry.Register<NewPosterPopup>("NewPosterPopup");
    registry.Register<ImageNotificationPopup>("ImageNotificationPopup");
    registry.Register<VideoNotificationPopup>("VideoNotificationPopup");
    registry.Register<DailyQuestRewardIndicator>("DailyQuestRewardIndicator");
    registry.Register<DailyQuestPopup>("DailyQuestPopup");
    registry.Register<DailyQuestHardLevelCard>("DailyQuestHardLevelCard");
    registry.Register<DailyRewardCard>("DailyRewardCard");
    registry.Register<DailyRewardPopup>("DailyRewardPopup");
    registry.Register<JungleEventPopup>("JungleEventPopup");
    registry.Register<WaterEventPopup>("WaterEventPopup");
    registry.Register<SpaceEventPopup>("SpaceEventPopup");
    registry.Register<DeleteLevelPopup>("DeleteLevelPopup");
    registry.Register<HouseCard>("HouseCard");
    registry.Register<AdsPauseNotifier>("AdsPauseNotifier");
}

}  // namespace lv
