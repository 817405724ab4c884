#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lv::levels {

/// Draws each level as it stands before play with its solution line shown, small, numbered, twelve to a row, and
/// writes the sheet as a PNG file.
void DrawContactSheet(const std::vector<std::string>& levelKeys, const std::filesystem::path& out);

}  // namespace lv::levels
