/*
 * Answers the start-up tracking request with an empty body.
 */
#include "platform/region/att_service.h"

namespace lv {

void ATTService::RequestAuthorizationTracking() {
}

}  // namespace lv
