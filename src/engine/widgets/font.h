#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace eng {

struct NativeDisplay;

enum class FontWeight { Light, Regular, Bold };
template <>
struct EnumNames<FontWeight> {
    static constexpr std::array values{std::pair{FontWeight::Light, "Light"}, std::pair{FontWeight::Regular, "Regular"},
                                       std::pair{FontWeight::Bold, "Bold"}};
};

/// UTF-8 to code points; a broken sequence becomes U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);

/// Text laid out in lines at one pixel size. Positions are pixels from the block's top-left, y down.
struct TextLayout {
    struct Glyph {
        char32_t codePoint = 0;
        float x = 0;       // pen position within its line
        size_t index = 0;  // position of the code point in the text
    };
    struct Line {
        float width = 0;
        size_t firstGlyph = 0;
        size_t glyphCount = 0;
        size_t firstIndex = 0;  // the text position where the line starts
        size_t endIndex = 0;    // where it ends (its breaking blank or line feed not included)
    };
    int pixelSize = 0;
    /// A word wider than the wrapping width had to be broken.
    bool brokeWords = false;
    float lineHeight = 0;  // from one line's top to the next one's
    float fontHeight = 0;  // of one line
    float ascent = 0;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    /// The widest line.
    [[nodiscard]] float Width() const;
    [[nodiscard]] float Height() const;
    /// The pen position before the code point at `index` within its line, and that line.
    [[nodiscard]] Vec2 CaretPosition(size_t index, const std::u32string& text) const;
};

/// A glyph's picture in an atlas: where it lies relative to the pen position on the line's top, in pixels.
struct GlyphImage {
    Rect placement;  // x from the pen, y down from the line's top
    Rect uv;         // in the atlas texture, as fractions of its size
};

/// The faces of the interface font (Comfortaa, from its system folder), their glyphs rasterised at exact pixel
/// sizes and kept in atlas textures, one per face, size and outline width, so that texts that change every
/// frame draw from pictures made once. The least recently used sizes are dropped past a bound.
class FontLibrary {
public:
    /// `folder` holds Comfortaa-Light.ttf, Comfortaa-Regular.ttf and Comfortaa-Bold.ttf. A missing face is an
    /// `Error` when first used.
    FontLibrary(std::shared_ptr<NativeDisplay> display, std::filesystem::path folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Lays out the text at `pixelSize` (the font's em size in pixels), breaking lines at blanks to keep within
    /// `wrapWidth` pixels (no breaking when it is 0 or less; a word longer than the width breaks where it
    /// must). `lineSpacing` multiplies the distance between lines.
    [[nodiscard]] TextLayout Layout(std::u32string_view text, FontWeight weight, int pixelSize, float wrapWidth,
                                    float lineSpacing);
    /// The glyph's picture and the atlas texture it lies in (valid until more glyphs are added); false for a
    /// glyph with nothing to draw (a blank) or that the font lacks.
    bool Glyph(FontWeight weight, int pixelSize, int outline, char32_t codePoint, GlyphImage& image,
               std::shared_ptr<const Texture>& texture);
    /// Whether the face has a picture for the code point.
    [[nodiscard]] bool HasGlyph(FontWeight weight, char32_t codePoint);

    /// Atlases held now, and glyphs rasterised since the start: for tests of the cache.
    [[nodiscard]] size_t AtlasCount() const;
    [[nodiscard]] size_t RasterisedGlyphCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
