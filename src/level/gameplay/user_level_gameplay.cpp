/*
 * Waits for the referenced BasicGameplay to initialize; the reference must be set before this
 * runs.
 */
#include "level/gameplay/user_level_gameplay.h"

namespace lv {

void UserLevelGameplay::Describe(eng::Fields& fields) {
    fields.Add("basicGameplay", _basicGameplay);
    fields.Add("levelConstructor", _levelConstructor);
}

eng::Task<> UserLevelGameplay::Initialize() {
    co_await _basicGameplay->Initialize();
}

}  // namespace lv
