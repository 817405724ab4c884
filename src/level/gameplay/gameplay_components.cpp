/*
 * Ties the names that scene files use to the gameplay component types; a string changed here no
 * longer matches scenes that carry the old one.
 */
#include "level/gameplay/gameplay_components.h"

#include "level/gameplay/basic_gameplay.h"
#include "level/gameplay/solution_hint.h"
#include "level/gameplay/user_level_gameplay.h"

namespace lv {

void RegisterGameplayComponents(eng::ComponentRegistry& registry) {
    registry.Register<BasicGameplay>("BasicGameplay");
    registry.Register<UserLevelGameplay>("UserLevelGameplay");
    registry.Register<SolutionHint>("SolutionHint");
}

}  // namespace lv
