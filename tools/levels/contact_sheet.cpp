/*
 * Plays levels up to the moment before a stroke, takes a shrunken picture of each with its
 * solution shown, and lays the pictures out as a numbered grid in one PNG. The shrinking and the
 * single-row strip are also usable on their own. Pictures are copied pixel by pixel into a larger
 * image filled with the dark ink colour, so the gaps left between them form the frame. Both
 * layouts size their cells from the first picture and so expect pictures of one size.
 */
#include "contact_sheet.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "level_game.h"

namespace lv::levels {

namespace {

constexpr int kColumns = 12;
/// Each picture is shrunk by this much on each side.
constexpr int kShrink = 3;
constexpr int kGap = 6;
/// Digits of 3 by 5 cells, a row of bits each, drawn at this many pixels a cell.
constexpr int kCell = 3;
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 3, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};
constexpr eng::Color32 kPaper{0xFF, 0xF6, 0xE3, 0xFF};
constexpr eng::Color32 kInk{0x4A, 0x32, 0x28, 0xFF};

// Overwrites the pixels, alpha included, without blending. There is no clipping here, so callers
// make the sheet large enough first.
void Paste(eng::Image& sheet, const eng::Image& picture, int left, int top) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            sheet.Set(left + x, top + y, picture.At(x, y));
        }
    }
}

/// The number on a paper tag at the picture's top left corner.
void Label(eng::Image& sheet, int number, int left, int top) {
    // The number must not be negative, since each character is used as an index into the digit
    // table. A digit takes four cells across, three for its shape and one of space, plus one
    // leading cell for the tag: "30" gives 2 * 4 * 3 + 3 = 27 pixels. The height is five rows of
    // cells with one cell of margin above and below, 21 pixels.
    std::string digits = std::to_string(number);
    int width = static_cast<int>(digits.size()) * 4 * kCell + kCell;
    int height = 7 * kCell;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sheet.Set(left + x, top + y, kPaper);
        }
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        const auto& rows = kDigits[static_cast<size_t>(digits[i] - '0')];
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // The highest of the three bits is the left column, so column 0 tests bit 2 and
                // column 2 tests bit 0.
                if ((rows[static_cast<size_t>(row)] >> (2 - column) & 1) == 0) {
                    continue;
                }
                for (int dy = 0; dy < kCell; ++dy) {
                    for (int dx = 0; dx < kCell; ++dx) {
                        int x = left + kCell + (static_cast<int>(i) * 4 + column) * kCell + dx;
                        sheet.Set(x, top + kCell + row * kCell + dy, kInk);
                    }
                }
            }
        }
    }
}

/// The number after the last '/' of a level key.
int LevelNumber(const std::string& key) {
    // "levels/Normal/30" gives 30. `stoi` throws when no number follows the slash.
    return std::stoi(key.substr(key.rfind('/') + 1));
}

}  // namespace

// `factor` must be at least 1. Sizes are divided as whole numbers, so pixels left over at the
// right and bottom are dropped: 541 wide at factor 3 gives 180 columns and leaves one out.
// Averages are rounded down.
eng::Image Shrink(const eng::Image& picture, int factor) {
    eng::Image small(picture.Width() / factor, picture.Height() / factor);
    int count = factor * factor;
    for (int y = 0; y < small.Height(); ++y) {
        for (int x = 0; x < small.Width(); ++x) {
            int sum[4]{};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    auto c = picture.At(x * factor + dx, y * factor + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            }
            small.Set(x, y,
                      {static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
                       static_cast<uint8_t>(sum[2] / count), static_cast<uint8_t>(sum[3] / count)});
        }
    }
    return small;
}

eng::Image Strip(const std::vector<eng::Image>& pictures) {
    if (pictures.empty()) {
        return {};
    }
    int width = pictures.front().Width() + kGap;
    // One gap before each picture and one after the last: three pictures 180 wide make 3 * 186 + 6
    // = 564 pixels.
    eng::Image strip(static_cast<int>(pictures.size()) * width + kGap, pictures.front().Height() + 2 * kGap, kInk);
    for (size_t i = 0; i < pictures.size(); ++i) {
        Paste(strip, pictures[i], kGap + static_cast<int>(i) * width, kGap);
    }
    return strip;
}

void DrawContactSheet(const std::vector<std::string>& levelKeys, const std::filesystem::path& out) {
    if (levelKeys.empty()) {
        throw std::runtime_error("no levels to draw");
    }
    auto scratch = std::filesystem::temp_directory_path() / ("lunavessa-sheet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    std::vector<eng::Image> pictures;
    for (const auto& key : levelKeys) {
        // Each level gets a new game with the same seed, so the sheet does not depend on the order
        // of play. The game is destroyed at the end of its turn, before the shared folder is
        // removed.
        LevelGame game(key, 1, scratch);
        game.Wait(1);
        game.ShowSolution();
        pictures.push_back(Shrink(game.Picture(), kShrink));
        std::fprintf(stderr, "\r%zu of %zu", pictures.size(), levelKeys.size());
    }
    std::fprintf(stderr, "\n");
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);

    int cellWidth = pictures.front().Width() + kGap;
    int cellHeight = pictures.front().Height() + kGap;
    int columns = std::min<int>(kColumns, static_cast<int>(pictures.size()));
    // Rounds up, so 25 levels take 3 rows. With fewer than twelve levels the line above narrows
    // the sheet to fit them.
    int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    eng::Image sheet(columns * cellWidth + kGap, rows * cellHeight + kGap, kInk);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Column first, then row below: picture 13, counted from 0, lands in column 1 of row 1.
        int left = kGap + static_cast<int>(i) % kColumns * cellWidth;
        int top = kGap + static_cast<int>(i) / kColumns * cellHeight;
        Paste(sheet, pictures[i], left, top);
        // Drawn after the picture, which would otherwise cover the tag.
        Label(sheet, LevelNumber(levelKeys[i]), left, top);
    }
    sheet.SavePng(out);
}

}  // namespace lv::levels
