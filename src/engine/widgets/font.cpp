/*
 * Breaks text into lines of positioned glyphs and draws glyphs on demand into texture atlases.
 * `Layout` needs only the metrics of a face, while `Glyph` rasterises with the same face and keeps
 * the result in an atlas per weight, size and outline. Faces and atlases are stamped from one
 * shared clock on each use, and the one unused for longest goes when a cache is full. New glyphs
 * first change the atlas's picture in memory; the texture follows before `Glyph` returns it.
 */
#include "engine/widgets/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/core/errors.h"
#include "engine/device/display_native.h"
#include "engine/render/image.h"

namespace eng {

// A faulty sequence yields U+FFFD and skips a single byte, so decoding picks up again at the next
// valid lead byte. The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The leading bits give the length of the sequence; 0 stands for a byte that cannot start
        // one, such as a stray continuation byte.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is caught here, before the loop below could
        // read past it.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Strips the length bits from the lead byte: the mask is 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Surrogates and values past the end of Unicode are no characters. As only the lead byte
        // is skipped, ED A0 80 gives three U+FFFD.
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

// Expects code points up to 0x10FFFF, as `DecodeUtf8` yields them. 0x20AC falls in the three-byte
// range and becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

float TextLayout::Width() const {
    float width = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
    }
    return width;
}

float TextLayout::Height() const {
    if (lines.empty()) {
        return 0;
    }
    return lineHeight * static_cast<float>(lines.size() - 1) + fontHeight;
}

Vec2 TextLayout::CaretPosition(size_t index, const std::u32string& text) const {
    if (lines.empty()) {
        return {};
    }
    // An index beyond the last line's end falls back to the last line.
    size_t lineIndex = lines.size() - 1;
    for (size_t l = 0; l < lines.size(); ++l) {
        // The first line that reaches the index wins, so at a break inside a word, where one
        // line's end is the next one's start, the caret stays at the end of the upper line.
        if (index <= lines[l].endIndex) {
            lineIndex = l;
            break;
        }
    }
    const Line& line = lines[lineIndex];
    float top = lineHeight * static_cast<float>(lineIndex);
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        // Blanks dropped at a line break have no glyph; an index among them lands on the next
        // glyph of the line found.
        if (glyphs[g].index >= index) {
            return {glyphs[g].x, top};
        }
    }
    return {line.width, top};
}

namespace {

constexpr size_t kMaxFaces = 48;    // open faces at one size each
constexpr size_t kMaxAtlases = 40;  // glyph atlases, each of one face, size and outline
constexpr int kAtlasWidth = 512;
constexpr int kMaxAtlasHeight = 2048;
constexpr int kMaxPixelSize = 512;

const char* FileOf(FontWeight weight) {
    switch (weight) {
        case FontWeight::Light:
            return "Comfortaa-Light.ttf";
        case FontWeight::Bold:
            return "Comfortaa-Bold.ttf";
        case FontWeight::Regular:
            break;
    }
    return "Comfortaa-Regular.ttf";
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

struct FontLibrary::Impl {
    // Held weakly, so the library does not keep the display alive; once it is gone `Glyph` returns
    // false.
    std::weak_ptr<NativeDisplay> display;
    std::filesystem::path folder;
    // Open faces read straight from these bytes, so an entry must stay unchanged while a face of
    // its weight exists.
    std::map<FontWeight, std::vector<char>> files;
    uint64_t clock = 0;
    size_t rasterised = 0;

    struct Face {
        TTF_Font* font = nullptr;
        // Advances already asked for, without kerning, which depends on the pair of glyphs.
        std::unordered_map<char32_t, float> advances;
        uint64_t lastUse = 0;
        ~Face() {
            if (font != nullptr) {
                TTF_CloseFont(font);
            }
        }
    };
    std::map<std::pair<FontWeight, int>, std::unique_ptr<Face>> faces;

    // Glyphs are packed on shelves: left to right in a row as high as its tallest glyph, then on a
    // new row below.
    struct Atlas {
        Image image;
        std::shared_ptr<Texture> texture;
        std::unordered_map<char32_t, GlyphImage> glyphs;  // an empty picture: nothing to draw
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        // The picture has changed since it was last sent to the texture.
        bool dirty = false;
        uint64_t lastUse = 0;
    };
    std::map<std::tuple<FontWeight, int, int>, Atlas> atlases;

    Impl() {
        if (TTF_Init() != 0) {
            throw Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
        }
    }
    ~Impl() {
        // Fonts have to be closed before SDL_ttf shuts down; left to the members' own destruction,
        // they would close after `TTF_Quit`.
        faces.clear();
        TTF_Quit();
    }

    // Reads each font file once. The reference stays good because entries of a map do not move and
    // none is removed.
    const std::vector<char>& File(FontWeight weight) {
        auto found = files.find(weight);
        if (found != files.end()) {
            return found->second;
        }
        std::filesystem::path path = folder / FileOf(weight);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw Error("The interface font is missing: " + path.string());
        }
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return files.emplace(weight, std::move(bytes)).first->second;
    }

    // The face belongs to the cache; a later call for another weight or size may evict it, so the
    // reference should not be kept across such calls.
    Face& GetFace(FontWeight weight, int size) {
        size = std::clamp(size, 1, kMaxPixelSize);
        auto key = std::pair{weight, size};
        auto found = faces.find(key);
        if (found == faces.end()) {
            // Evicting before the new face is added keeps that face itself from being chosen.
            if (faces.size() >= kMaxFaces) {
                auto oldest = std::min_element(faces.begin(), faces.end(), [](const auto& a, const auto& b) {
                    return a.second->lastUse < b.second->lastUse;
                });
                faces.erase(oldest);
            }
            const std::vector<char>& bytes = File(weight);
            // SDL reads from this memory without copying it.
            SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            auto face = std::make_unique<Face>();
            // The 1 makes SDL_ttf close the source, both with the font and when opening fails.
            face->font = TTF_OpenFontRW(source, 1, size);
            if (face->font == nullptr) {
                throw Error(std::string("Cannot read the interface font: ") + TTF_GetError());
            }
            found = faces.emplace(key, std::move(face)).first;
        }
        found->second->lastUse = ++clock;
        return *found->second;
    }

    float Advance(Face& face, char32_t c) {
        auto found = face.advances.find(c);
        if (found != face.advances.end()) {
            return found->second;
        }
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        if (TTF_GlyphMetrics32(face.font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) {
            // A glyph without metrics takes no width; the 0 is cached too, so the font is not
            // asked again.
            advance = 0;
        }
        face.advances.emplace(c, static_cast<float>(advance));
        return static_cast<float>(advance);
    }

    Atlas& GetAtlas(FontWeight weight, int size, int outline) {
        auto key = std::tuple{weight, size, outline};
        auto found = atlases.find(key);
        if (found == atlases.end()) {
            if (atlases.size() >= kMaxAtlases) {
                auto oldest = std::min_element(atlases.begin(), atlases.end(), [](const auto& a, const auto& b) {
                    return a.second.lastUse < b.second.lastUse;
                });
                // Textures already handed out are shared, so they outlive the atlas erased here.
                atlases.erase(oldest);
            }
            Atlas atlas;
            // Starts at about four lines of text, between 64 and 2048 rows: size 8 gives 64, size
            // 20 gives 80. `Place` enlarges it when needed.
            atlas.image = Image(kAtlasWidth, std::min(kMaxAtlasHeight, std::max(64, size * 4)), {255, 255, 255, 0});
            found = atlases.emplace(key, std::move(atlas)).first;
        }
        found->second.lastUse = ++clock;
        return found->second;
    }

    /// Room for a picture of `w` x `h` pixels (with a pixel of space around it), growing the atlas as needed;
    /// false when it is full.
    bool Place(Atlas& atlas, int w, int h, int& x, int& y) {
        // One empty pixel on each side keeps neighbours from bleeding into each other when the
        // texture is sampled between pixels.
        int paddedW = w + 2;
        int paddedH = h + 2;
        if (paddedW > kAtlasWidth) {
            return false;
        }
        // With 500 columns used, a padded width of 20 would reach 520, so a new shelf starts under
        // the tallest glyph of this one.
        if (atlas.shelfX + paddedW > kAtlasWidth) {
            atlas.shelfY += atlas.shelfHeight;
            atlas.shelfX = 0;
            atlas.shelfHeight = 0;
        }
        // One doubling may not be enough for a tall glyph, hence a loop; the height stops at
        // `kMaxAtlasHeight`.
        while (atlas.shelfY + paddedH > atlas.image.Height()) {
            if (atlas.image.Height() >= kMaxAtlasHeight) {
                return false;
            }
            Image grown(kAtlasWidth, std::min(kMaxAtlasHeight, atlas.image.Height() * 2), {255, 255, 255, 0});
            // The width never changes, so the old bytes are exactly the top rows of the larger
            // picture and the positions of glyphs already placed still hold.
            std::copy(atlas.image.Bytes().begin(), atlas.image.Bytes().end(), grown.Bytes().begin());
            atlas.image = std::move(grown);
            atlas.texture.reset();  // items drawn from the old one keep it until they are drawn
        }
        x = atlas.shelfX + 1;
        y = atlas.shelfY + 1;
        atlas.shelfX += paddedW;
        atlas.shelfHeight = std::max(atlas.shelfHeight, paddedH);
        return true;
    }

    /// Rasterises the glyph into the atlas (`uv` in the atlas's pixels); an empty picture when it has no ink,
    /// nothing when the atlas is full.
    std::optional<GlyphImage> Rasterise(Atlas& atlas, FontWeight weight, int size, int outline, char32_t c) {
        // Counts attempts, including those that find no ink or a full atlas.
        ++rasterised;
        Face& face = GetFace(weight, size);
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        // Read while the outline is still 0, so `minX` describes the bare glyph; the outline is
        // added separately below.
        TTF_GlyphMetrics32(face.font, c, &minX, &maxX, &minY, &maxY, &advance);
        TTF_SetFontOutline(face.font, outline);
        std::unique_ptr<SDL_Surface, SurfaceFree> rendered(
            TTF_RenderGlyph32_Blended(face.font, c, SDL_Color{255, 255, 255, 255}));
        // The face is shared with `Layout`, whose metrics must not include an outline, so it is
        // put back at once.
        TTF_SetFontOutline(face.font, 0);
        if (rendered == nullptr) {
            return GlyphImage{};
        }
        // On a little-endian machine this format lies in memory as R, G, B, A, which is why alpha
        // is read from byte 3 of a pixel.
        std::unique_ptr<SDL_Surface, SurfaceFree> surface(
            SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ABGR8888, 0));
        if (surface == nullptr) {
            return GlyphImage{};
        }
        // The pen starts at -minX when the glyph reaches left of it; an outline grows the picture on every side.
        int originX = std::max(0, -minX) + outline;
        int originY = outline;
        SDL_LockSurface(surface.get());
        auto alphaAt = [&](int x, int y) {
            auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
            return row[x * 4 + 3];
        };
        // The box of inked pixels starts inside out; if no pixel has alpha it stays so, and `x1 <
        // x0` below tells that there is no ink.
        int x0 = surface->w;
        int y0 = surface->h;
        int x1 = -1;
        int y1 = -1;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (alphaAt(x, y) != 0) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        GlyphImage glyph;
        // Both edges are part of the box: ink from column 3 to 9 is 7 wide.
        int w = x1 - x0 + 1;
        int h = y1 - y0 + 1;
        int atX = 0;
        int atY = 0;
        if (x1 < x0) {
            SDL_UnlockSurface(surface.get());
            return glyph;
        }
        if (!Place(atlas, w, h, atX, atY)) {
            SDL_UnlockSurface(surface.get());
            // Differs from the empty glyph above: the caller may try again with a fresh atlas.
            return std::nullopt;
        }
        {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // The colour is white throughout and the glyph's shape lies in the alpha
                    // alone.
                    atlas.image.Set(atX + x, atY + y, {255, 255, 255, alphaAt(x0 + x, y0 + y)});
                }
            }
            // Measured from the pen: with `minX` = -2 and an outline of 1 the pen is at column 3
            // of the surface, so ink starting at column 0 is placed at -3.
            glyph.placement = {static_cast<float>(x0 - originX), static_cast<float>(y0 - originY),
                               static_cast<float>(w), static_cast<float>(h)};
            glyph.uv = {static_cast<float>(atX), static_cast<float>(atY), static_cast<float>(w), static_cast<float>(h)};
            atlas.dirty = true;
        }
        SDL_UnlockSurface(surface.get());
        return glyph;
    }
};

FontLibrary::FontLibrary(std::shared_ptr<NativeDisplay> display, std::filesystem::path folder)
    : _impl(std::make_unique<Impl>()) {
    _impl->display = display;
    _impl->folder = std::move(folder);
}

FontLibrary::~FontLibrary() = default;

// The outer loop takes one hard line at a time, the inner one splits it into as many wrapped lines
// as it needs. Glyph positions count from the start of their line, and each glyph keeps its index
// in the text for the caret. A `wrapWidth` of 0 or less turns wrapping off.
TextLayout FontLibrary::Layout(std::u32string_view text, FontWeight weight, int pixelSize, float wrapWidth,
                               float lineSpacing) {
    Impl::Face& face = _impl->GetFace(weight, pixelSize);
    TextLayout layout;
    layout.pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    layout.fontHeight = static_cast<float>(TTF_FontHeight(face.font));
    layout.ascent = static_cast<float>(TTF_FontAscent(face.font));
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(face.font)) * lineSpacing;
    bool wrap = wrapWidth > 0;
    auto kerning = [&](char32_t previous, char32_t c) {
        // 0 stands for the start of a line, where there is no neighbour to kern against.
        return previous == 0 ? 0.f : static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, previous, c));
    };

    size_t i = 0;
    // The end itself is included, so empty text gives one empty line and "ab" with a line feed
    // after it gives two lines.
    while (i <= text.size()) {
        // One hard line: up to the next line feed.
        size_t end = text.find(U'\n', i);
        if (end == std::u32string_view::npos) {
            end = text.size();
        }
        size_t start = i;
        while (true) {
            TextLayout::Line line;
            line.firstGlyph = layout.glyphs.size();
            line.firstIndex = start;
            float pen = 0;
            char32_t previous = 0;
            size_t breakAt = std::u32string_view::npos;  // the last blank that the line may break at
            size_t glyphsAtBreak = 0;
            float widthAtBreak = 0;
            size_t k = start;
            for (; k < end; ++k) {
                char32_t c = text[k];
                float x = pen + kerning(previous, c);
                float advance = _impl->Advance(face, c);
                bool blank = c == U' ' || c == U'\t';
                // Blanks may hang over the edge and never cause a break. `k > start` puts at least
                // one glyph on each line; without it a width smaller than a glyph would loop
                // forever. The half pixel absorbs rounding.
                if (wrap && !blank && x + advance > wrapWidth + 0.5f && k > start) {
                    break;
                }
                if (blank) {
                    // Noted before the blank is added, so cutting back to this point removes the
                    // blank too.
                    breakAt = k;
                    glyphsAtBreak = layout.glyphs.size();
                    widthAtBreak = x;
                }
                layout.glyphs.push_back({c, x, k});
                pen = x + advance;
                previous = c;
            }
            if (k >= end) {
                line.width = pen;
                // Blanks at the end of a line take no room.
                for (size_t g = layout.glyphs.size(); g > line.firstGlyph; --g) {
                    char32_t c = layout.glyphs[g - 1].codePoint;
                    if (c != U' ' && c != U'\t') {
                        break;
                    }
                    // Only the width shrinks, to where the first trailing blank starts; the glyphs
                    // stay, so the caret can still stand among them.
                    line.width = layout.glyphs[g - 1].x;
                }
                line.endIndex = end;
                line.glyphCount = layout.glyphs.size() - line.firstGlyph;
                layout.lines.push_back(line);
                break;
            }
            // If eight equally wide characters fit, "hello world" overflows at index 8 and breaks
            // at the blank at 5: the first line ends at 5 and the next starts at 6. A blank at the
            // very start is no use as a break, as it would leave an empty line.
            if (breakAt != std::u32string_view::npos && breakAt > start) {
                // Break at the last blank: the word that overflowed starts the next line.
                layout.glyphs.resize(glyphsAtBreak);
                line.width = widthAtBreak;
                line.endIndex = breakAt;
                start = breakAt + 1;
                // Further blanks after the break are passed over, so the next line starts with a
                // word.
                while (start < end && (text[start] == U' ' || text[start] == U'\t')) {
                    ++start;
                }
            } else {
                // A word wider than the line breaks where it must.
                layout.brokeWords = true;
                line.width = pen;
                line.endIndex = k;
                start = k;
            }
            // Counted only now, as breaking at a blank has just removed glyphs.
            line.glyphCount = layout.glyphs.size() - line.firstGlyph;
            layout.lines.push_back(line);
            // Only blanks were left after the break, so no empty line is added for them.
            if (start >= end) {
                break;
            }
        }
        i = end + 1;
    }
    return layout;
}

// Finds the glyph in its atlas or draws it there, then brings the texture up to date. False means
// there is nothing to draw: no ink, a glyph too large for an atlas, or no display.
bool FontLibrary::Glyph(FontWeight weight, int pixelSize, int outline, char32_t codePoint, GlyphImage& image,
                        std::shared_ptr<const Texture>& texture) {
    // Clamped as in `GetFace`, so that all sizes over the limit share one atlas.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Impl::Atlas* atlas = &_impl->GetAtlas(weight, pixelSize, outline);
    auto found = atlas->glyphs.find(codePoint);
    if (found == atlas->glyphs.end()) {
        std::optional<GlyphImage> made = _impl->Rasterise(*atlas, weight, pixelSize, outline, codePoint);
        if (!made) {
            // Full: start the atlas again; what was drawn from it this frame keeps the old texture.
            _impl->atlases.erase(std::tuple{weight, pixelSize, outline});
            // The erase has invalidated the old pointer, so the atlas is looked up again; the new
            // one is empty and gets a single further try.
            atlas = &_impl->GetAtlas(weight, pixelSize, outline);
            made = _impl->Rasterise(*atlas, weight, pixelSize, outline, codePoint);
            if (!made) {
                return false;  // larger than a whole atlas
            }
        }
        // Empty results are stored as well, so a space is not rasterised again on each call.
        found = atlas->glyphs.emplace(codePoint, *made).first;
    }
    if (found->second.uv.width <= 0) {
        return false;
    }
    // Only now is the picture sent, and only if it changed; if the display is gone, `dirty` stays
    // set.
    if (atlas->texture == nullptr || atlas->dirty) {
        auto display = _impl->display.lock();
        if (display == nullptr) {
            return false;
        }
        // An upload needs a texture of the same size, so a grown atlas gets a new one.
        if (atlas->texture == nullptr || atlas->texture->Height() != atlas->image.Height()) {
            atlas->texture = Texture::FromImage(display, atlas->image);
        } else {
            atlas->texture->Upload(atlas->image);
        }
        atlas->dirty = false;
    }
    image = found->second;
    auto width = static_cast<float>(kAtlasWidth);
    auto height = static_cast<float>(atlas->image.Height());
    // Stored in pixels and scaled on each call because the atlas can grow: row 128 is 0.5 in a
    // height of 256 but 0.25 once it is 512.
    image.uv = {image.uv.x / width, image.uv.y / height, image.uv.width / width, image.uv.height / height};
    texture = atlas->texture;
    return true;
}

bool FontLibrary::HasGlyph(FontWeight weight, char32_t codePoint) {
    // Which characters a font provides does not depend on the size, so one fixed size serves for
    // all questions.
    Impl::Face& face = _impl->GetFace(weight, 32);
    return TTF_GlyphIsProvided32(face.font, codePoint) != 0;
}

size_t FontLibrary::AtlasCount() const {
    return _impl->atlases.size();
}

size_t FontLibrary::RasterisedGlyphCount() const {
    // A running total: it does not fall when an atlas is dropped, and a glyph drawn again counts
    // again.
    return _impl->rasterised;
}

}  // namespace eng
