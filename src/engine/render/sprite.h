#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/scene/fields.h"

namespace eng {

class Content;

/// Edges of a sprite that nine-slice drawing keeps unstretched, in pixels of the sprite's own size.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

/// How a sprite maps to the world.
struct SpriteSettings {
    /// Pixels of the sprite's own size per world unit.
    float pixelsPerUnit = 100;
    /// The sprite's origin as a fraction of its size: (0, 0) bottom-left, (1, 1) top-right.
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

/// A picture with a size in world units (its own pixel size over its pixels per unit) and a pivot.
///
/// Loaded through `Content` from `.svg`, `.png`, `.jpg` or `.jpeg` files (see `RegisterSpriteLoader`). The
/// settings come from attributes on an SVG's root element, `data-pixels-per-unit="100"`,
/// `data-pivot="0.5 0.5"` (without it, the origin of the SVG's viewBox coordinates is the pivot, so the parts of a
/// figure drawn in one frame line up when placed at one point) and `data-border="left bottom right top"`, and for
/// any format from an optional
/// file beside it, `<name>.sprite.json`: `{"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t]}`,
/// which wins over the attributes.
///
/// A vector sprite is rasterised at the scale it is drawn at, so it is crisp at any window size: scales are
/// taken in steps of 2^(1/4) (about 19 %), and the last few rasterisations are kept.
class Sprite {
public:
    /// Raises `Error` when the text is not a picture.
    static std::shared_ptr<Sprite> FromSvg(const Display& display, std::string svg, SpriteSettings settings);
    static std::shared_ptr<Sprite> FromImage(const Display& display, const Image& image, SpriteSettings settings);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture, SpriteSettings settings);
    /// An SVG's own size in pixels from its root element's view box, as the rasteriser takes it; none when the
    /// root gives a width or height of its own or no usable view box.
    static std::optional<Vec2> ReadSvgSize(std::string_view svg);
    /// Reads the `data-` settings of an SVG's root element over `defaults`.
    static SpriteSettings ReadSvgSettings(std::string_view svg, SpriteSettings defaults);

    /// The sprite's own size in pixels.
    [[nodiscard]] Vec2 PixelSize() const { return _pixelSize; }
    /// Size in world units.
    [[nodiscard]] Vec2 Size() const { return _pixelSize / _settings.pixelsPerUnit; }
    [[nodiscard]] float PixelsPerUnit() const { return _settings.pixelsPerUnit; }
    [[nodiscard]] Vec2 Pivot() const { return _settings.pivot; }
    [[nodiscard]] const SpriteBorder& Border() const { return _settings.border; }
    [[nodiscard]] bool IsVector() const { return !_svg.empty(); }

    /// The texture to draw when one pixel of the sprite's own size covers `rasterScale` pixels on screen.
    /// Null once the display is gone.
    [[nodiscard]] std::shared_ptr<const Texture> TextureFor(float rasterScale);
    /// How many rasterisations are held now (vector sprites).
    [[nodiscard]] size_t CachedRasterCount() const { return _rasters.size(); }

private:
    Sprite() = default;

    struct Raster {
        std::shared_ptr<const Texture> texture;
        uint64_t lastUse = 0;
    };
    std::weak_ptr<NativeDisplay> _display;
    std::string _svg;
    std::shared_ptr<const Texture> _bitmap;
    std::map<int, Raster> _rasters;  // by scale step
    uint64_t _uses = 0;
    Vec2 _pixelSize;
    SpriteSettings _settings;
};

/// Lets `content.Load<Sprite>(key)` read sprites from `.svg`, `.png`, `.jpg` and `.jpeg` files.
void RegisterSpriteLoader(Content& content, const Display& display);

/// Sprite fields are authored as content keys ("art/cat/sleep").
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
    static void Visit(Fields& fields, std::string_view name, std::shared_ptr<Sprite>& value) {
        fields.Asset(name, AssetSlot{typeid(Sprite), [&value](std::shared_ptr<void> asset, const std::string&) {
                                         value = std::static_pointer_cast<Sprite>(std::move(asset));
                                     }});
    }
};

}  // namespace eng
