#include "level/gameplay/solution_hint.h"

#include "engine/scene/game_object.h"

namespace lv {

void SolutionHint::Show() {
    Object().SetActive(true);
}

void SolutionHint::Hide() {
    Object().SetActive(false);
}

}  // namespace lv
