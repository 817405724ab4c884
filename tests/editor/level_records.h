#pragma once

#include <cmath>
#include <limits>

#include "editor/level_data_container.h"

namespace lv::test {

/// A level with every field set to something other than its default, and with floats that only survive when they
/// are kept bit for bit: a negative zero, the smallest subnormal, infinities and extremes.
inline LevelDataContainer FullLevel() {
    LevelDataContainer level;
    level.SetEnvironmentType(LevelEnvironmentType::Space);
    level.SetCameraOrhoSize(9.25F);
    level.SetWaterEnabled(true);
    level.AddSaveableObjectData(SaveableObjectData::Create(0, -3.5F, 1.25F, 0));
    level.AddSaveableObjectData(SaveableObjectData::Create(2, 4.75F, -0.0F, -90));
    level.AddSaveableObjectData(SaveableObjectData::Create(-1, std::numeric_limits<float>::denorm_min(),
                                                           std::numeric_limits<float>::max(), 359.999F));
    level.AddSaveableLandscapeData(SaveableLandscapeData::Create(false, {{-6, -4}, {6, -4}, {6, -2}, {-6, -2}},
                                                                 {{-0.5F, 0}, {0, -0.5F}, {0.5F, 0}, {0, 0.5F}},
                                                                 {{0.5F, 0}, {0, 0.5F}, {-0.5F, 0}, {0, -0.5F}}));
    level.AddSaveableLandscapeData(
        SaveableLandscapeData::Create(true, {{1, 2}, {3, 4.5F}}, {{-1, -1}, {0.25F, 0}}, {{1, 1}, {-0.25F, 0}}));
    level.AddSaveableLandscapeData(SaveableLandscapeData::Create(true, {}, {}, {}));
    level.SetSaveableHint(SaveableHintData::Create({{-2, 0},
                                                    {0, 1.5F},
                                                    {2, std::numeric_limits<float>::infinity()},
                                                    {-std::numeric_limits<float>::infinity(), 0}}));
    return level;
}

}  // namespace lv::test
