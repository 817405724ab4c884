/*
 * Makes sprites from SVG text or bitmaps and supplies a texture for the scale at which they are
 * drawn. A bitmap sprite has one texture for every scale, while an SVG sprite keeps its text and
 * rasterises it on demand, holding a few sizes and dropping the least recently used. Settings are
 * gathered before the sprite is made: for an SVG file, attributes of its root element replace the
 * defaults and a sidecar file replaces both. An SVG sprite holds its display weakly and yields no
 * texture once that is gone.
 */
#include "engine/render/sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/content/content.h"
#include "engine/core/errors.h"
#include "engine/render/surface.h"
#include "engine/render/svg_dashes.h"
#include "engine/render/texture_native.h"

namespace eng {
namespace {

// Neighbouring steps differ by a factor of about 1.19, so a small change of zoom often finds a
// raster already made.
constexpr int kStepsPerOctave = 4;
constexpr size_t kMaxRasters = 4;
constexpr float kMaxRasterSide = 4096;

/// Fully transparent pixels take the colour of their visible neighbours, so that smooth sampling at the
/// picture's edges blends towards the edge's own colour rather than towards black.
void BleedIntoTransparent(Image& image) {
    // Neighbours are read from an unchanged copy; otherwise colours filled in earlier in the pass
    // could be picked up again and spread across the picture.
    Image source = image;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (source.At(x, y).a != 0) {
                continue;
            }
            int r = 0;
            int g = 0;
            int b = 0;
            int count = 0;
            const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (auto& offset : offsets) {
                Color32 near = source.At(x + offset[0], y + offset[1]);
                if (near.a != 0) {
                    r += near.r;
                    g += near.g;
                    b += near.b;
                    ++count;
                }
            }
            if (count > 0) {
                // The plain average of the visible neighbours: reds of 200 and 100 give 150. Alpha
                // stays 0, so the pixel itself remains invisible.
                image.Set(x, y,
                          {static_cast<uint8_t>(r / count), static_cast<uint8_t>(g / count),
                           static_cast<uint8_t>(b / count), 0});
            }
        }
    }
}

// A width of 0 asks for the picture's natural size. The stream reads the string's memory without
// copying it, so the string must outlive the load, and neither load call closes the stream, which
// is why it is closed here. The result is null when the picture cannot be read.
SurfacePtr RasteriseSvg(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(width > 0 ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_LoadTyped_RW(source, 0, "SVG"));
    SDL_RWclose(source);
    return surface;
}

// Commas count as spaces, so "0.5, 1" gives 0.5 and 1. Reading stops at the first thing that is
// not a number, and text such as "auto" gives an empty list rather than an error.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> numbers;
    std::string cleaned = text;
    std::replace(cleaned.begin(), cleaned.end(), ',', ' ');
    std::istringstream in(cleaned);
    float value = 0;
    while (in >> value) {
        numbers.push_back(value);
    }
    return numbers;
}

// FromSvg and FromTexture both call this, so values from attributes and sidecar files are checked
// as well. The negated comparison refuses NaN too.
void CheckSettings(const SpriteSettings& settings) {
    if (!(settings.pixelsPerUnit > 0) || !std::isfinite(settings.pixelsPerUnit) || !settings.pivot.IsFinite()) {
        throw Error("Sprite settings need positive pixels per unit and a finite pivot");
    }
}

SpriteSettings ReadSidecar(const std::filesystem::path& picture, SpriteSettings settings) {
    std::filesystem::path sidecar = picture;
    // For "hero.png" this is "hero.sprite.json" in the same folder.
    sidecar.replace_extension(".sprite.json");
    if (!std::filesystem::is_regular_file(sidecar)) {
        return settings;
    }
    std::ifstream in(sidecar);
    nlohmann::json json;
    try {
        in >> json;
        // Each key is optional, and one that is absent keeps the value passed in. Malformed JSON,
        // a wrong type or too short a list ends in a ContentError that names the sidecar.
        if (json.contains("pixelsPerUnit")) {
            settings.pixelsPerUnit = json.at("pixelsPerUnit").get<float>();
        }
        if (json.contains("pivot")) {
            auto& pivot = json.at("pivot");
            settings.pivot = {pivot.at(0).get<float>(), pivot.at(1).get<float>()};
        }
        if (json.contains("border")) {
            auto& border = json.at("border");
            settings.border = {border.at(0).get<float>(), border.at(1).get<float>(), border.at(2).get<float>(),
                               border.at(3).get<float>()};
        }
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(sidecar.filename().string() + ": " + e.what());
    }
    return settings;
}

}  // namespace

namespace {

/// The numbers of an attribute of the SVG's root element, if it has it.
std::optional<std::vector<float>> RootAttribute(std::string_view svg, std::string_view name) {
    size_t start = svg.find("<svg");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view root = svg.substr(start, svg.find('>', start) - start);
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (size_t at = root.find(name); at != std::string_view::npos; at = root.find(name, at + 1)) {
        // Only a whole name: a space before it keeps "width" from matching the end of "stroke-width".
        if (at == 0 || !isSpace(root[at - 1])) {
            continue;
        }
        size_t next = at + name.size();
        while (next < root.size() && isSpace(root[next])) {
            ++next;
        }
        if (next >= root.size() || root[next] != '=') {
            continue;
        }
        do {
            ++next;
        } while (next < root.size() && isSpace(root[next]));
        if (next >= root.size() || (root[next] != '"' && root[next] != '\'')) {
            continue;
        }
        // The value ends at the same kind of quote that opened it, so the other kind may occur
        // inside.
        size_t close = root.find(root[next], next + 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        return Numbers(std::string(root.substr(next + 1, close - next - 1)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<Vec2> Sprite::ReadSvgSize(std::string_view svg) {
    if (RootAttribute(svg, "width") || RootAttribute(svg, "height")) {
        return std::nullopt;  // lengths with units are left to the rasteriser
    }
    auto box = RootAttribute(svg, "viewBox");
    // Both sides must be at least 1, so that rounding down never gives 0, a size TextureFor would
    // divide by. A box of "0 0 24.5 10" becomes 24 by 10.
    if (!box || box->size() != 4 || !((*box)[2] >= 1) || !((*box)[3] >= 1) || !std::isfinite((*box)[2]) ||
        !std::isfinite((*box)[3])) {
        return std::nullopt;
    }
    return Vec2{std::floor((*box)[2]), std::floor((*box)[3])};
}

SpriteSettings Sprite::ReadSvgSettings(std::string_view svg, SpriteSettings settings) {
    if (svg.find("<svg") == std::string_view::npos) {
        return settings;
    }
    auto attribute = [svg](const char* name) { return RootAttribute(svg, name); };
    if (auto ppu = attribute("data-pixels-per-unit"); ppu && ppu->size() == 1) {
        settings.pixelsPerUnit = (*ppu)[0];
    }
    // An explicit pivot wins over the one derived from the view box.
    if (auto pivot = attribute("data-pivot"); pivot && pivot->size() == 2) {
        settings.pivot = {(*pivot)[0], (*pivot)[1]};
    } else if (auto box = attribute("viewBox"); box && box->size() == 4 && (*box)[2] > 0 && (*box)[3] > 0) {
        // The picture's own origin is its pivot: parts drawn in one frame line up when placed at one point.
        float minX = (*box)[0];
        float minY = (*box)[1];
        // Fractions of the size, with y counted from the bottom although SVG counts down: the box
        // "-10 -20 40 80" gives 10/40 = 0.25 and 60/80 = 0.75. A box starting at 0 0 gives (0, 1),
        // the top left corner.
        settings.pivot = {-minX / (*box)[2], (minY + (*box)[3]) / (*box)[3]};
    }
    if (auto border = attribute("data-border"); border && border->size() == 4) {
        settings.border = {(*border)[0], (*border)[1], (*border)[2], (*border)[3]};
    }
    return settings;
}

std::shared_ptr<Sprite> Sprite::FromSvg(const Display& display, std::string svg, SpriteSettings settings) {
    CheckSettings(settings);
    // Done before the text is measured and stored, so every later raster is drawn from the
    // converted text.
    svg = DrawDashesAsPaths(svg);
    // The size comes from the root element where it can, so that a picture is drawn only once it is shown.
    std::optional<Vec2> size = ReadSvgSize(svg);
    if (!size) {
        // This raster only serves to measure the picture and is then discarded; TextureFor draws
        // its own.
        SurfacePtr natural = RasteriseSvg(svg, 0, 0);
        if (natural == nullptr || natural->w <= 0 || natural->h <= 0) {
            throw Error("Not an SVG picture with a size");
        }
        size = Vec2{static_cast<float>(natural->w), static_cast<float>(natural->h)};
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_display = display.Native();
    sprite->_svg = std::move(svg);
    sprite->_pixelSize = *size;
    sprite->_settings = settings;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromImage(const Display& display, const Image& image, SpriteSettings settings) {
    return FromTexture(Texture::FromImage(display, image), settings);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, SpriteSettings settings) {
    CheckSettings(settings);
    if (texture == nullptr) {
        throw Error("A sprite needs a texture");
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    // The size has to be read before the texture is moved into the sprite.
    sprite->_pixelSize = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->_bitmap = std::move(texture);
    sprite->_settings = settings;
    return sprite;
}

// The scale is in raster pixels per pixel of the picture's own size. Null means that the display
// is gone or the SVG could not be drawn, so callers must test for it.
std::shared_ptr<const Texture> Sprite::TextureFor(float rasterScale) {
    if (!IsVector()) {
        return _bitmap;
    }
    auto display = _display.lock();
    if (display == nullptr) {
        return nullptr;
    }
    float largest = std::max(_pixelSize.x, _pixelSize.y);
    // Keeps the longer side between 1 and 4096 pixels: a picture 512 wide and no taller may be
    // scaled from 1/512 to 8. A scale that is not finite counts as 1.
    float scale = std::isfinite(rasterScale) ? std::clamp(rasterScale, 1.f / largest, kMaxRasterSide / largest) : 1.f;
    // The step at or just above the wanted scale: never magnified by more than rounding.
    int step = static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f));
    ++_uses;
    if (auto found = _rasters.find(step); found != _rasters.end()) {
        found->second.lastUse = _uses;
        return found->second.texture;
    }
    // Rounding up to a step can pass the size limit again: for a side of 1000 the limit is 4.096,
    // but step 9 means 4.76, so it is cut back.
    float stepScale = std::min(std::exp2(static_cast<float>(step) / kStepsPerOctave), kMaxRasterSide / largest);
    int width = std::max(1, static_cast<int>(std::ceil(_pixelSize.x * stepScale - 1e-3f)));
    int height = std::max(1, static_cast<int>(std::ceil(_pixelSize.y * stepScale - 1e-3f)));
    SurfacePtr surface = RasteriseSvg(_svg, width, height);
    if (surface == nullptr) {
        return nullptr;
    }
    Image image = ImageFromSurface(*surface);
    BleedIntoTransparent(image);
    // Room is made only after the new raster has succeeded, so a failure costs no kept one.
    // Erasing gives up just this sprite's share; a texture still held elsewhere lives on.
    if (_rasters.size() >= kMaxRasters) {
        auto oldest = std::min_element(_rasters.begin(), _rasters.end(),
                                       [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        _rasters.erase(oldest);
    }
    std::shared_ptr<const Texture> texture = Texture::FromImage(display, image);
    _rasters[step] = {texture, _uses};
    return texture;
}

void RegisterSpriteLoader(Content& content, const Display& display) {
    std::weak_ptr<NativeDisplay> native = display.Native();
    // A plain pointer does not keep the display alive, so the loader tests the weak one before it
    // follows this.
    const Display* owner = &display;
    content.RegisterLoader<Sprite>(
        {".svg", ".png", ".jpg", ".jpeg"}, [native, owner](const AssetSource& source) -> std::shared_ptr<Sprite> {
            if (native.expired()) {
                throw Error("the display is gone");
            }
            std::ifstream in(source.path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (source.path.extension() == ".svg") {
                // The settings must be read first, because the next line moves the bytes away.
                SpriteSettings settings = ReadSidecar(source.path, Sprite::ReadSvgSettings(bytes, {}));
                return Sprite::FromSvg(*owner, std::move(bytes), settings);
            }
            std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            return Sprite::FromImage(*owner, Image::Decode(data), ReadSidecar(source.path, {}));
        });
}

}  // namespace eng
