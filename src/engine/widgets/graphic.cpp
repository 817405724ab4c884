/*
 * Turns interface images into textured triangles on a draw list. Populate works in the element's
 * own space: it settles the tint and rectangle, picks a texture sharp enough for the size on
 * screen, then emits either quads through AddRect or an indexed mesh through Allocate. Both routes
 * go through the draw context, which supplies the sort key, clip and transform, so the shapes here
 * never deal with screen coordinates. Element space has y up while texture rows count from the
 * top, which is why v is flipped throughout.
 */
#include "engine/widgets/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace eng {

namespace {
constexpr float kReferencePixelsPerUnit = 100;  // sprite pixels per canvas unit for a sprite at 100 per unit
constexpr int kMaxTiles = 16;                   // per axis, for a raw image's repeating uv rectangle
}  // namespace

// The corners run bottom-left, bottom-right, top-right, top-left. Each is transformed on its own,
// so a rotated or skewed element still comes out right.
void UiDrawContext::AddRect(const std::shared_ptr<const Texture>& texture, Rect local, Rect uv, Color32 color) {
    const Vec2 corners[4] = {Place(local.Min()), Place({local.x + local.width, local.y}), Place(local.Max()),
                             Place({local.x, local.y + local.height})};
    list.AddQuad(key, texture, corners, uv, color, clip);
}

// The caller fills the returned mesh itself; the indices written by the callers here count from 0
// at the mesh's own first vertex.
DrawList::Mesh UiDrawContext::Allocate(const std::shared_ptr<const Texture>& texture, size_t vertices, size_t indices) {
    return list.Allocate(key, texture, vertices, indices, clip);
}

void Graphic::Describe(Fields& fields) {
    fields.Add("color", _color);
    fields.Add("raycastTarget", _raycastTarget);
}

// Although const, this may add a component to the object, so callers can use the reference without
// a null check.
RectTransform& Graphic::GetRectTransform() const {
    auto rect = GetComponent<RectTransform>();
    if (!rect) {
        rect = Object().AddComponent<RectTransform>();
    }
    return *rect.Get();
}

bool Graphic::HitTest(Vec2 local) const {
    return GetRectTransform().LocalRect().Contains(local);
}

// Tint and group alpha multiply into a copy, so the authored colour stays as it was when a
// control's state or a group's fade ends.
Color32 Graphic::DrawColor(const UiDrawContext& context) const {
    Color color = _color * _stateTint;
    color.a *= context.alpha;
    return Color32::From(color);
}

// The override sprite is not registered here; it is set only through its setter.
void UiImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("sprite", _sprite);
    fields.Add("imageType", _imageType);
    fields.Add("preserveAspect", _preserveAspect);
    fields.Add("fillMethod", _fillMethod);
    fields.Add("fillOrigin", _fillOrigin);
    fields.Add("fillAmount", _fillAmount);
    fields.Add("fillClockwise", _fillClockwise);
}

LayoutSizes UiImage::GetLayoutSizes(int axis) {
    const auto& sprite = ShownSprite();
    if (sprite == nullptr) {
        return {};
    }
    // For example, 64 pixels at 200 pixels per unit give 64 * 100 / 200 = 32 canvas units.
    float size = AxisOf(sprite->PixelSize(), axis) * kReferencePixelsPerUnit / sprite->PixelsPerUnit();
    // A sliced image reports the sum of its two borders on this axis as its first size, where the
    // other types report 0.
    if (_imageType == ImageType::Sliced) {
        const SpriteBorder& border = sprite->Border();
        float edges = (axis == 0 ? border.left + border.right : border.bottom + border.top) * kReferencePixelsPerUnit /
                      sprite->PixelsPerUnit();
        return {edges, size, 0};
    }
    return {0, size, 0};
}

Rect UiImage::DrawnRect() const {
    Rect rect = GetRectTransform().LocalRect();
    const auto& sprite = ShownSprite();
    if (!_preserveAspect || sprite == nullptr || _imageType == ImageType::Sliced || rect.width <= 0 ||
        rect.height <= 0) {
        return rect;
    }
    Vec2 pixels = sprite->PixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) {
        return rect;
    }
    float aspect = pixels.x / pixels.y;
    Vec2 pivot = GetRectTransform().Pivot();
    // The rectangle is wider than the picture, so the width shrinks and the pivot shares out the
    // spare room. A 2:1 picture in 300 x 100 becomes 200 wide, and a pivot of 0.5 moves it right
    // by 50.
    if (rect.width / rect.height > aspect) {
        float width = rect.height * aspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    } else {
        float height = rect.width / aspect;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    return rect;
}

void UiImage::Populate(UiDrawContext& context) {
    Color32 color = DrawColor(context);
    if (color.a == 0) {
        return;
    }
    const auto& sprite = ShownSprite();
    Rect rect = DrawnRect();
    // This also protects the radial fill, which divides by the rectangle's width and height.
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    if (sprite == nullptr) {
        if (_imageType == ImageType::Filled) {
            PopulateFilled(context, nullptr, rect, color);
        } else {
            context.AddRect(nullptr, rect, {0, 0, 1, 1}, color);
        }
        return;
    }
    if (_imageType == ImageType::Sliced) {
        PopulateSliced(context, sprite, color);
        return;
    }
    Vec2 pixels = sprite->PixelSize();
    // The more stretched axis decides, so neither is short of detail. A 50 x 50 sprite over 100 x
    // 75 units at 1.5 pixels per unit asks for max(2, 1.5) * 1.5 = 3.
    float rasterScale = std::max(rect.width / pixels.x, rect.height / pixels.y) * context.pixelsPerUnit;
    auto texture = sprite->TextureFor(rasterScale);
    if (texture == nullptr) {
        return;
    }
    if (_imageType == ImageType::Filled) {
        PopulateFilled(context, texture, rect, color);
    } else {
        context.AddRect(texture, rect, {0, 0, 1, 1}, color);
    }
}

void UiImage::PopulateSliced(UiDrawContext& context, const std::shared_ptr<Sprite>& sprite, Color32 color) {
    Rect rect = GetRectTransform().LocalRect();
    float unitsPerPixel = kReferencePixelsPerUnit / sprite->PixelsPerUnit();
    // The borders keep their own size, so the raster scale follows from pixels per unit alone and
    // not from how far the middle is stretched.
    auto texture = sprite->TextureFor(context.pixelsPerUnit * unitsPerPixel);
    if (texture == nullptr) {
        return;
    }
    const SpriteBorder& border = sprite->Border();
    Vec2 pixels = sprite->PixelSize();
    float left = border.left * unitsPerPixel;
    float right = border.right * unitsPerPixel;
    float bottom = border.bottom * unitsPerPixel;
    float top = border.top * unitsPerPixel;
    // Borders wider than the rectangle shrink together.
    float fitX = left + right > rect.width ? rect.width / (left + right) : 1;
    float fitY = bottom + top > rect.height ? rect.height / (bottom + top) : 1;
    // With borders of 30 and 10 in a width of 20, fitX is 0.5 and the columns fall at 0, 15, 15
    // and 20: the middle collapses to nothing and the borders never cross. The texture coordinates
    // below are not scaled, so each border still shows whole.
    float xs[4] = {rect.x, rect.x + left * fitX, rect.x + rect.width - right * fitX, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + bottom * fitY, rect.y + rect.height - top * fitY, rect.y + rect.height};
    float us[4] = {0, border.left / pixels.x, 1 - border.right / pixels.x, 1};
    float vs[4] = {1, 1 - border.bottom / pixels.y, border.top / pixels.y, 0};
    // A 4 x 4 grid of shared vertices, and nine cells of two triangles each: 9 * 6 = 54 indices.
    DrawList::Mesh mesh = context.Allocate(texture, 16, 54);
    size_t v = 0;
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 4; ++column) {
            mesh.vertices[v++] = {context.Place({xs[column], ys[row]}), color, {us[column], vs[row]}};
        }
    }
    size_t i = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            int a = row * 4 + column;
            // Vertices are stored row by row, four to a row, so a + 4 lies directly above a. The
            // first cell gives triangles 0, 1, 5 and 0, 5, 4.
            for (int corner : {a, a + 1, a + 5, a, a + 5, a + 4}) {
                mesh.indices[i++] = corner;
            }
        }
    }
}

void UiImage::PopulateFilled(UiDrawContext& context, const std::shared_ptr<const Texture>& texture, Rect rect,
                             Color32 color) {
    // Clamped again because Describe registers the field directly, without passing through the
    // setter's clamp.
    float amount = Clamp01(_fillAmount);
    if (amount <= 0) {
        return;
    }
    bool fromEnd = _fillOrigin == FillOrigin::End;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Rect part = rect;
        Rect uv{0, 0, 1, 1};
        if (_fillMethod == FillMethod::Horizontal) {
            // Rectangle and uv shrink by the same share, so the picture is cropped, not squeezed.
            // At 0.25 of a width of 200 from the end, the part starts at 150 and u at 0.75.
            part.width = rect.width * amount;
            uv.width = amount;
            if (fromEnd) {
                part.x = rect.x + rect.width - part.width;
                uv.x = 1 - amount;
            }
        } else {
            part.height = rect.height * amount;
            uv.height = amount;
            if (fromEnd) {
                part.y = rect.y + rect.height - part.height;  // from the top edge
            } else {
                uv.y = 1 - amount;  // texture rows count from the top
            }
        }
        context.AddRect(texture, part, uv, color);
        return;
    }
    // Radial: a fan around the centre, from the top (or the bottom) going clockwise unless told otherwise.
    constexpr int kSegments = 48;
    // A full turn takes 48 segments and a half turn 24; the lower bound keeps a tiny amount from
    // dividing by zero below.
    int segments = std::max(1, static_cast<int>(std::ceil(amount * kSegments)));
    Vec2 centre = rect.Center();
    float start = fromEnd ? -90.f : 90.f;
    // Angles grow anticlockwise with y up, so clockwise is a negative sweep: a quarter from the
    // top runs from 90 to 0 degrees and covers the top-right.
    float sweep = 360.f * amount * (_fillClockwise ? -1.f : 1.f);
    auto edgePoint = [&](float degrees) {
        // Where the ray from the centre meets the rectangle's edge.
        float radians = degrees * kDegToRad;
        Vec2 direction{std::cos(radians), std::sin(radians)};
        float halfW = rect.width / 2;
        float halfH = rect.height / 2;
        float scale = std::min(std::fabs(direction.x) > 1e-6f ? halfW / std::fabs(direction.x) : 1e9f,
                               std::fabs(direction.y) > 1e-6f ? halfH / std::fabs(direction.y) : 1e9f);
        return centre + direction * scale;
    };
    auto uvOf = [&](Vec2 p) { return Vec2{(p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height}; };
    DrawList::Mesh mesh =
        context.Allocate(texture, static_cast<size_t>(segments + 2), static_cast<size_t>(segments * 3));
    mesh.vertices[0] = {context.Place(centre), color, uvOf(centre)};
    // Inclusive, because n segments need n + 1 rim points; with the centre that makes the n + 2
    // vertices allocated. A full circle repeats its first rim point as its last, so the indices
    // never wrap.
    for (int s = 0; s <= segments; ++s) {
        float angle = start + sweep * static_cast<float>(s) / static_cast<float>(segments);
        Vec2 p = edgePoint(angle);
        mesh.vertices[static_cast<size_t>(s + 1)] = {context.Place(p), color, uvOf(p)};
    }
    for (int s = 0; s < segments; ++s) {
        mesh.indices[static_cast<size_t>(s * 3)] = 0;
        mesh.indices[static_cast<size_t>(s * 3 + 1)] = s + 1;
        mesh.indices[static_cast<size_t>(s * 3 + 2)] = s + 2;
    }
}

void RawImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("picture", _picture);
    fields.Add("uvRect", _uvRect);
}

void RawImage::Populate(UiDrawContext& context) {
    Color32 color = DrawColor(context);
    Rect rect = GetRectTransform().LocalRect();
    // A zero uv size would be divided by below; a negative one is allowed and mirrors the picture.
    if (color.a == 0 || rect.width <= 0 || rect.height <= 0 || _uvRect.width == 0 || _uvRect.height == 0) {
        return;
    }
    std::shared_ptr<const Texture> texture = _texture;
    // A texture set by code wins over the authored picture.
    if (texture == nullptr && _picture != nullptr) {
        Vec2 pixels = _picture->PixelSize();
        // Showing only part of the picture magnifies it, so half its width asks for twice the
        // scale. Repeats do not lower the scale, as the divisor stops at 1.
        texture = _picture->TextureFor(std::max(rect.width / pixels.x, rect.height / pixels.y) * context.pixelsPerUnit /
                                       std::min(std::fabs(_uvRect.width), 1.f));
    }
    if (texture == nullptr) {
        return;
    }
    // The uv rectangle may reach past the texture's edges: it repeats, so cut the quad where u or v crosses a
    // whole number and show each piece from its own cell.
    auto cuts = [](float from, float size) {
        std::vector<float> points{from};
        float to = from + size;
        float low = std::min(from, to);
        float high = std::max(from, to);
        // Only whole numbers strictly between the ends cut, so 0 to 1 stays one piece. The size
        // check allows at most 15 inner cuts, hence 16 pieces.
        for (float edge = std::floor(low) + 1; edge < high && points.size() < kMaxTiles; edge += 1) {
            points.push_back(edge);
        }
        points.push_back(to);
        // The cuts were gathered upwards, but a mirrored range runs downwards; only the inner
        // points are reordered, as both ends already stand in place.
        if (size < 0) {
            std::sort(points.begin() + 1, points.end() - 1, std::greater<>());
        }
        return points;
    };
    std::vector<float> us = cuts(_uvRect.x, _uvRect.width);
    std::vector<float> vs = cuts(_uvRect.y, _uvRect.height);
    for (size_t row = 0; row + 1 < vs.size(); ++row) {
        for (size_t column = 0; column + 1 < us.size(); ++column) {
            float u0 = us[column];
            float u1 = us[column + 1];
            float v0 = vs[row];
            float v1 = vs[row + 1];
            // Dividing by the signed uv size keeps the piece's width and height positive when
            // mirrored. A u range of 0.5 to 2.5 over 200 units gives pieces 50, 100 and 50 wide.
            Rect piece{rect.x + (u0 - _uvRect.x) / _uvRect.width * rect.width,
                       rect.y + (v0 - _uvRect.y) / _uvRect.height * rect.height, (u1 - u0) / _uvRect.width * rect.width,
                       (v1 - v0) / _uvRect.height * rect.height};
            // The small nudge puts an edge that rounding left just under a whole number, such as
            // 1.999999, into the cell it belongs to.
            float cellU = std::floor(std::min(u0, u1) + 1e-5f);
            float cellV = std::floor(std::min(v0, v1) + 1e-5f);
            // Texture rows count from the top; the uv rectangle's y from the bottom.
            Rect uv{u0 - cellU, 1 - (v1 - cellV), u1 - u0, v1 - v0};
            context.AddRect(texture, piece, uv, color);
        }
    }
}

}  // namespace eng
