/*
 * Turns a UTF-8 label into one textured rectangle per glyph and answers size and caret queries
 * about the same text. Measuring and drawing both go through LayoutFor, which works in whole pixel
 * sizes and keeps recent layouts; results are divided by the scale to get back to canvas units.
 * Queries take that scale from the canvas, while drawing takes it from the draw context. Layouts
 * run y down from the top-left corner but the element's rectangle has y up, so conversions
 * subtract from the rectangle's top edge.
 */
#include "engine/widgets/text.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_system.h"

namespace eng {

namespace {
// Rounds to the nearest whole pixel size: 32 units at 1.5 pixels per unit give 48. The lower bound
// keeps a tiny or zero size at 1, so cached sizes are positive and cannot match the -1 of an
// unused cache slot.
int PixelSizeFor(float size, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), 1, 512);
}
}  // namespace

Text::Text() {
    _color = {0.29f, 0.196f, 0.157f, 1};  // the outline brown of the interface
}

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("text", _text);
    fields.Add("fontSize", _fontSize);
    fields.Add("weight", _weight);
    fields.Add("alignment", _alignment);
    fields.Add("wrap", _wrap);
    fields.Add("bestFit", _bestFit);
    fields.Add("minFontSize", _minFontSize);
    fields.Add("lineSpacing", _lineSpacing);
    fields.Add("outlineColor", _outlineColor);
    fields.Add("outlineWidth", _outlineWidth);
}

void Text::SetText(std::string text) {
    _text = std::move(text);
}

// Decoding is put off until a layout or caret query needs it. Comparing the strings, instead of
// relying on a flag set by SetText, also catches a text that was written in another way.
void Text::Decode() {
    if (_decoded != _text) {
        _decoded = _text;
        _codePoints = DecodeUtf8(_text);
    }
}

// Falls back to 1 without a canvas or with a scale that is not positive, because callers divide by
// the result.
float Text::CanvasScale() const {
    auto canvas = GetRectTransform().GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.f;
    return scale > 0 ? scale : 1.f;
}

// The result refers to a slot of the cache, so it holds only until a later call reuses that slot.
// Finish with one layout before asking for the next.
const TextLayout& Text::LayoutFor(float pixelsPerUnit, float width, float height, bool bestFit, bool wrap) {
    Decode();
    int maxSize = PixelSizeFor(_fontSize, pixelsPerUnit);
    // A minimum above the font size is lowered to it, which leaves best fit nothing to search.
    int minSize = std::min(maxSize, PixelSizeFor(_minFontSize, pixelsPerUnit));
    float wrapWidth = wrap ? std::max(width, 1.f) : 0.f;
    // Without best fit the height and the minimum size do not affect the layout, so they are set
    // to fixed values and cannot cause needless cache misses.
    if (!bestFit) {
        minSize = maxSize;
        height = 0;
    }
    // With neither wrapping nor best fit the width has no influence either, so labels of different
    // widths share one entry under 0.
    float keyWidth = wrap ? wrapWidth : (bestFit ? width : 0.f);
    for (Cache& cache : _caches) {
        if (cache.maxSize == maxSize && cache.minSize == minSize && cache.bestFit == bestFit &&
            cache.weight == _weight && cache.lineSpacing == _lineSpacing && cache.width == keyWidth &&
            cache.height == height && cache.text == _codePoints) {
            cache.lastUse = ++_uses;
            return cache.layout;
        }
    }
    // No entry matched: the least recently used slot is overwritten. Unused slots have a lastUse
    // of 0 and go first.
    Cache& cache = *std::min_element(_caches.begin(), _caches.end(),
                                     [](const Cache& a, const Cache& b) { return a.lastUse < b.lastUse; });
    cache.text = _codePoints;
    cache.weight = _weight;
    cache.maxSize = maxSize;
    cache.minSize = minSize;
    cache.bestFit = bestFit;
    cache.lineSpacing = _lineSpacing;
    cache.width = keyWidth;
    cache.height = height;
    cache.lastUse = ++_uses;

    FontLibrary& fonts = GetEngine().GetModule<UiSystem>().Fonts();
    auto layoutAt = [&](int size) { return fonts.Layout(_codePoints, _weight, size, wrapWidth, _lineSpacing); };
    // A layout that had to break inside a word counts as too large even when its lines fit. The
    // half pixel of slack keeps fractional widths and heights from shrinking the text needlessly.
    auto fits = [&](const TextLayout& layout) {
        float limit = wrap ? wrapWidth : width;
        return !layout.brokeWords && layout.Width() <= limit + 0.5f && layout.Height() <= height + 0.5f;
    };
    cache.layout = layoutAt(maxSize);
    if (bestFit && !fits(cache.layout) && minSize < maxSize) {
        // The largest size that fits; the smallest allowed when none does.
        int low = minSize;
        int high = maxSize - 1;
        TextLayout best = layoutAt(minSize);
        while (low < high) {
            // Rounding up makes the search end. With low 20 and high 21 it tries 21, and either
            // outcome closes the gap; rounding down would try 20 again and, if that fits, repeat
            // without end.
            int middle = (low + high + 1) / 2;
            TextLayout attempt = layoutAt(middle);
            if (fits(attempt)) {
                low = middle;
                best = std::move(attempt);
            } else {
                high = middle - 1;
            }
        }
        if (best.pixelSize != low) {
            best = layoutAt(low);
        }
        cache.layout = std::move(best);
    }
    return cache.layout;
}

// The vertical fraction counts from the bottom, hence 1 minus it. A layout 40 high in a rectangle
// 100 high with fraction 0.5 starts 30 down, and its second line, with a line height of 20, at 50.
// A text larger than its rectangle gives a negative offset and so sticks out on the sides the
// alignment leaves free.
Vec2 Text::LineOffset(const TextLayout& layout, size_t line, Vec2 rectPixels) const {
    Vec2 fraction = AlignmentFraction(_alignment);
    float x = (rectPixels.x - layout.lines[line].width) * fraction.x;
    float y = (rectPixels.y - layout.Height()) * (1 - fraction.y) + layout.lineHeight * static_cast<float>(line);
    return {x, y};
}

// Best fit is left out on both axes, so the request reflects the full font size and not what the
// present rectangle allows. Rounding up happens in pixels: 100.2 pixels at scale 2 become 101, or
// 50.5 units.
LayoutSizes Text::GetLayoutSizes(int axis) {
    float scale = CanvasScale();
    if (axis == 0) {
        float width = LayoutFor(scale, 0, 0, false, false).Width();
        return {0, std::ceil(width) / scale, 0};
    }
    // The height depends on the current width, so the width has to be settled before this answer
    // is meaningful.
    float width = GetRectTransform().Size().x * scale;
    return {0, std::ceil(LayoutFor(scale, width, 0, false, _wrap).Height()) / scale, 0};
}

Text::Measure Text::MeasureNow() {
    float scale = CanvasScale();
    Vec2 size = GetRectTransform().Size() * scale;
    const TextLayout& layout = LayoutFor(scale, size.x, size.y, _bestFit, _wrap);
    return {static_cast<float>(layout.pixelSize) / scale, layout.Width() / scale, layout.Height() / scale,
            layout.lines.size()};
}

Rect Text::CaretRect(size_t index) {
    float scale = CanvasScale();
    Rect rect = GetRectTransform().LocalRect();
    const TextLayout& layout = LayoutFor(scale, rect.width * scale, rect.height * scale, _bestFit, _wrap);
    if (layout.lines.empty()) {
        // With no lines to measure, the caret stands at the left edge and takes the rectangle's
        // full height.
        return {rect.x, rect.y, 0, rect.height};
    }
    Vec2 pen = layout.CaretPosition(index, _codePoints);
    size_t line =
        std::min(static_cast<size_t>(std::lround(pen.y / std::max(layout.lineHeight, 1.f))), layout.lines.size() - 1);
    Vec2 offset = LineOffset(layout, line, {rect.width * scale, rect.height * scale});
    float x = rect.x + (offset.x + pen.x) / scale - _scrollOffset;
    float top = rect.y + rect.height - offset.y / scale;
    float height = layout.fontHeight / scale;
    return {x, top - height, 0, height};
}

// Tries each caret position, including the one after the last code point. On a tie the lower index
// stays, because only a strictly smaller distance replaces it.
size_t Text::CaretIndexAt(Vec2 local) {
    Decode();
    size_t best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i <= _codePoints.size(); ++i) {
        Rect caret = CaretRect(i);
        // Zero anywhere within the caret's height, otherwise the distance to its nearer end. The
        // weight of 1000 makes the line decide before the column: a caret 10 units aside on the
        // same line beats one straight above that is 1 unit out of reach.
        float dy = std::max(0.f, std::fabs(local.y - (caret.y + caret.height / 2)) - caret.height / 2);
        float distance = std::fabs(local.x - caret.x) + dy * 1000;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void Text::Populate(UiDrawContext& context) {
    Decode();
    float scale = context.pixelsPerUnit;
    Rect rect = GetRectTransform().LocalRect();
    if (_codePoints.empty() || scale <= 0 || !std::isfinite(scale) || rect.width < 0) {
        return;
    }
    Vec2 rectPixels{rect.width * scale, rect.height * scale};
    const TextLayout& layout = LayoutFor(scale, rectPixels.x, rectPixels.y, _bestFit, _wrap);
    Color32 fill = DrawColor(context);
    Color outlineTint = _outlineColor * _stateTint;
    outlineTint.a *= context.alpha;
    Color32 outline = Color32::From(outlineTint);
    // Best fit thins the outline along with the glyphs: a 32-unit font drawn at 16 pixels with
    // scale 1 has ratio 0.5, so an outline of 4 becomes 2. A requested outline stays at least one
    // pixel wide.
    float sizeRatio = static_cast<float>(layout.pixelSize) / std::max(1.f, _fontSize * scale);
    int outlinePixels =
        _outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(_outlineWidth * scale * sizeRatio))) : 0;

    // Upright on an overlay canvas, glyphs land on whole pixels so that they stay sharp.
    const Matrix2D& m = context.toList;
    // True when the transform has no rotation or skew, keeps x to the right and flips y. Other
    // transforms take the unrounded path below.
    bool snap = m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
    Matrix2D toLocal = m.Inverse();
    Vec2 topLeft = context.Place({rect.x - _scrollOffset, rect.y + rect.height});
    if (snap) {
        topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
    }
    FontLibrary& fonts = context.ui.Fonts();
    auto emit = [&](int outlineWidth, Color32 color) {
        for (size_t l = 0; l < layout.lines.size(); ++l) {
            const TextLayout::Line& line = layout.lines[l];
            Vec2 offset = LineOffset(layout, l, rectPixels);
            if (snap) {
                offset = {std::round(offset.x), std::round(offset.y)};
            }
            for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                GlyphImage image;
                std::shared_ptr<const Texture> texture;
                const TextLayout::Glyph& glyph = layout.glyphs[g];
                // A glyph the library does not supply is skipped without moving the others, as
                // each has its own x in the layout.
                if (!fonts.Glyph(_weight, layout.pixelSize, outlineWidth, glyph.codePoint, image, texture)) {
                    continue;
                }
                Rect local;
                if (snap) {
                    float x = topLeft.x + offset.x + std::round(glyph.x) + image.placement.x;
                    float y = topLeft.y + offset.y + image.placement.y;
                    // The position is rounded in draw-list pixels and then taken back to local
                    // space, where AddRect expects it. As y flips on the way, the pixel bottom
                    // edge gives the lower-left corner and the top edge the upper-right one.
                    Vec2 a = toLocal.Apply({x, y + image.placement.height});
                    Vec2 b = toLocal.Apply({x + image.placement.width, y});
                    local = {a.x, a.y, b.x - a.x, b.y - a.y};
                } else {
                    float x = rect.x - _scrollOffset + (offset.x + glyph.x + image.placement.x) / scale;
                    float top = rect.y + rect.height - (offset.y + image.placement.y) / scale;
                    float height = image.placement.height / scale;
                    local = {x, top - height, image.placement.width / scale, height};
                }
                context.AddRect(texture, local, image.uv, color);
            }
        }
    };
    // The outlines of the whole text go in before the first fill, so that no glyph's outline
    // follows, and covers, its neighbour's fill.
    if (outlinePixels > 0 && outline.a > 0) {
        emit(outlinePixels, outline);
    }
    if (fill.a > 0) {
        emit(0, fill);
    }
}

}  // namespace eng
