#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lv::wardrobe {

/// What a sheet shows: one row per hat (each on `skin`) or one row per skin (each in `hat`), across every pose of
/// the cat; `only` keeps the named entries, in catalogue order, and `poses` the named poses. Empty names mean the first
/// skin and no hat.
struct SheetOptions {
    bool skins = false;
    std::string skin;
    std::string hat;
    std::vector<std::string> only;
    /// The poses shown, by title; all of them when empty.
    std::vector<std::string> poses;
    float pixelsPerUnit = 100;
};

/// Draws the sheet through the game's own cat template and renderer, without a window, and writes it as a PNG
/// file. Raises `std::runtime_error` for a name that is not in the catalogue or a game that logged an error.
void DrawWardrobeSheet(const SheetOptions& options, const std::filesystem::path& out);

}  // namespace lv::wardrobe
