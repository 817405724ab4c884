#pragma once

#include "engine/scene/component.h"

namespace lv {

/// Marks a trigger as lava: a bat that enters it burns up.
class LavaMarker final : public eng::Component {};

}  // namespace lv
