#pragma once

#include <array>
#include <string>

#include "engine/widgets/font.h"
#include "engine/widgets/graphic.h"

namespace eng {

/// A label in the interface font, rasterised at the pixel size it is drawn at, so it is crisp at any window
/// size. It wraps at blanks within its rectangle's width (unless `wrap` is off) and is placed by `alignment`.
/// With `bestFit` on, a text that would not fit its rectangle (a line too wide, or the lines too high) is
/// drawn smaller, down to `minFontSize`, so that nothing is clipped. Sizes are in canvas units; the font size
/// is the em size. An `outlineWidth` above 0 draws an outline of `outlineColor` around the glyphs.
class Text final : public Graphic, public ILayoutSource {
public:
    Text();
    void Describe(Fields& fields) override;
    void Populate(UiDrawContext& context) override;
    /// Asks for the unwrapped width of its widest line and the height of its lines wrapped at its width.
    LayoutSizes GetLayoutSizes(int axis) override;

    [[nodiscard]] const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    [[nodiscard]] float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    [[nodiscard]] FontWeight Weight() const { return _weight; }
    void SetWeight(FontWeight weight) { _weight = weight; }
    [[nodiscard]] Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    void SetBestFit(bool bestFit, float minFontSize) {
        _bestFit = bestFit;
        _minFontSize = minFontSize;
    }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    void SetOutline(Color color, float width) {
        _outlineColor = color;
        _outlineWidth = width;
    }
    /// Shifts the drawn text left by this many canvas units (a text field keeps its caret in view so).
    void SetScrollOffset(float offset) { _scrollOffset = offset; }

    /// The lines as laid out at the canvas's scale (canvas units, from the rectangle's top-left, y down), with
    /// best fit applied: what the text looks like, for measurements.
    struct Measure {
        float fontSize = 0;  // the size used, in canvas units
        float width = 0;     // of the widest line
        float height = 0;
        size_t lineCount = 0;
    };
    [[nodiscard]] Measure MeasureNow();
    /// The caret before the code point at `index`, as a rectangle of the element's own space one line high.
    [[nodiscard]] eng::Rect CaretRect(size_t index);
    /// The code point position whose caret lies nearest to a point of the element's own space.
    [[nodiscard]] size_t CaretIndexAt(Vec2 local);

private:
    struct Cache {
        std::u32string text;
        FontWeight weight = FontWeight::Regular;
        int maxSize = -1;
        int minSize = -1;
        bool bestFit = false;
        float lineSpacing = 0;
        float width = -1;  // of the wrapping, in pixels (0 or less: none)
        float height = -1;
        uint64_t lastUse = 0;
        TextLayout layout;
    };
    /// The layout at `pixelsPerUnit` for a rectangle of `width` x `height` pixels, wrapped at its width when
    /// asked, with best fit when asked; the last few are kept.
    const TextLayout& LayoutFor(float pixelsPerUnit, float width, float height, bool bestFit, bool wrap);
    [[nodiscard]] float CanvasScale() const;
    /// The offset of a line's pen start from the rectangle's top-left, in pixels (x right, y down).
    [[nodiscard]] Vec2 LineOffset(const TextLayout& layout, size_t line, Vec2 rectPixels) const;
    void Decode();

    std::string _text;
    float _fontSize = 32;
    FontWeight _weight = FontWeight::Regular;
    Alignment _alignment = Alignment::UpperLeft;
    bool _wrap = true;
    bool _bestFit = false;
    float _minFontSize = 14;
    float _lineSpacing = 1;
    Color _outlineColor{0.29f, 0.196f, 0.157f, 1};
    float _outlineWidth = 0;
    float _scrollOffset = 0;

    std::string _decoded;  // the text that `_codePoints` holds
    std::u32string _codePoints;
    std::array<Cache, 3> _caches;
    uint64_t _uses = 0;
};

}  // namespace eng
