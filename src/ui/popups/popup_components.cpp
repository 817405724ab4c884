#include "ui/popups/popup_components.h"

#include "platform/ads/house_card.h"
#include "ui/popups/question_popup.h"

namespace lv {

void RegisterPopupComponents(eng::ComponentRegistry& registry) {
    registry.Register<QuestionPopup>("QuestionPopup");
    registry.Register<WarningMessagePopup>("WarningMessagePopup");
    registry.Register<HouseCard>("HouseCard");
}

}  // namespace lv
