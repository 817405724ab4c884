#pragma once

#include <array>
#include <utility>

#include "engine/scene/fields.h"

namespace eng {

/// The easing curves of tweens. `Unset` (0, what an authored field holds when nothing was chosen) stands for the
/// default curve: quadratic ease-out for tweens, linear for a sequence as a whole.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

/// The curve at `t` in [0, 1] (clamped): exactly 0 at 0 and 1 at 1; back and elastic curves overshoot between.
/// `Unset` is the default curve.
[[nodiscard]] float Evaluate(Ease ease, float t);

template <>
struct EnumNames<Ease> {
    static constexpr std::array values{
        std::pair{Ease::Unset, "Unset"},           std::pair{Ease::Linear, "Linear"},
        std::pair{Ease::InSine, "InSine"},         std::pair{Ease::OutSine, "OutSine"},
        std::pair{Ease::InOutSine, "InOutSine"},   std::pair{Ease::InQuad, "InQuad"},
        std::pair{Ease::OutQuad, "OutQuad"},       std::pair{Ease::InOutQuad, "InOutQuad"},
        std::pair{Ease::InCubic, "InCubic"},       std::pair{Ease::OutCubic, "OutCubic"},
        std::pair{Ease::InOutCubic, "InOutCubic"}, std::pair{Ease::InQuart, "InQuart"},
        std::pair{Ease::OutQuart, "OutQuart"},     std::pair{Ease::InOutQuart, "InOutQuart"},
        std::pair{Ease::InQuint, "InQuint"},       std::pair{Ease::OutQuint, "OutQuint"},
        std::pair{Ease::InOutQuint, "InOutQuint"}, std::pair{Ease::InExpo, "InExpo"},
        std::pair{Ease::OutExpo, "OutExpo"},       std::pair{Ease::InOutExpo, "InOutExpo"},
        std::pair{Ease::InCirc, "InCirc"},         std::pair{Ease::OutCirc, "OutCirc"},
        std::pair{Ease::InOutCirc, "InOutCirc"},   std::pair{Ease::InElastic, "InElastic"},
        std::pair{Ease::OutElastic, "OutElastic"}, std::pair{Ease::InOutElastic, "InOutElastic"},
        std::pair{Ease::InBack, "InBack"},         std::pair{Ease::OutBack, "OutBack"},
        std::pair{Ease::InOutBack, "InOutBack"},   std::pair{Ease::InBounce, "InBounce"},
        std::pair{Ease::OutBounce, "OutBounce"},   std::pair{Ease::InOutBounce, "InOutBounce"},
    };
};

}  // namespace eng
