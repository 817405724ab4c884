#pragma once

#include "engine/core/math.h"

namespace eng {

/// Something drawn in a colour that tweens may fade or tint: sprite and line renderers, images, texts, canvas
/// groups (which use only the alpha).
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    [[nodiscard]] virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace eng
