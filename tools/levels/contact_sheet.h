#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace lv::levels {

/// The picture made `factor` times smaller on each side, each block of pixels averaged.
[[nodiscard]] eng::Image Shrink(const eng::Image& picture, int factor);
/// The pictures side by side, on the sheet's dark ground.
[[nodiscard]] eng::Image Strip(const std::vector<eng::Image>& pictures);

/// Draws each level as it stands before play with its solution line shown, small, numbered, twelve to a row, and
/// writes the sheet as a PNG file.
void DrawContactSheet(const std::vector<std::string>& levelKeys, const std::filesystem::path& out);

}  // namespace lv::levels
