#pragma once

#include <array>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/color_target.h"
#include "engine/scene/component.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"

namespace eng {

class UiSystem;

/// What a graphic is given while it draws.
struct UiDrawContext {
    DrawList& list;
    DrawKey key;
    /// From the element's own space to the list's space (game-area pixels, or world units for a camera canvas).
    Matrix2D toList;
    /// Game-area pixels per unit of the element's own space.
    float pixelsPerUnit = 1;
    /// The product of the canvas groups' alphas above it.
    float alpha = 1;
    /// In game-area pixels; null when nothing clips.
    const Rect* clip = nullptr;
    UiSystem& ui;

    /// A rectangle of the element's own space showing `uv` of the texture (its top-left at `uv.x, uv.y`).
    void AddRect(const std::shared_ptr<const Texture>& texture, Rect local, Rect uv, Color32 color);
    [[nodiscard]] DrawList::Mesh Allocate(const std::shared_ptr<const Texture>& texture, size_t vertices,
                                          size_t indices);
    /// `local` to the list's space.
    [[nodiscard]] Vec2 Place(Vec2 local) const { return toList.Apply(local); }
};

/// The base of everything an interface element draws: images, raw images and texts. Its colour is the
/// authored tint; controls add a tint of their own for their states (pressed, disabled) that multiplies it.
/// With `raycastTarget` on it catches the pointer, also where it is transparent.
class Graphic : public Component, public IColorTarget {
public:
    void Describe(Fields& fields) override;

    [[nodiscard]] Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }
    [[nodiscard]] bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    /// The state tint that controls set; white by default.
    [[nodiscard]] Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }

    /// The element's rectangle; added to the object when missing.
    [[nodiscard]] RectTransform& GetRectTransform() const;

    /// Adds its triangles.
    virtual void Populate(UiDrawContext& context) = 0;
    /// Whether a point of its own space catches the pointer: inside its rectangle by default.
    [[nodiscard]] virtual bool HitTest(Vec2 local) const;

protected:
    /// The vertex colour: colour, state tint and the groups' alpha.
    [[nodiscard]] Color32 DrawColor(const UiDrawContext& context) const;

    Color _color;
    bool _raycastTarget = true;
    Color _stateTint;
};

enum class ImageType {
    /// The sprite stretched over the rectangle.
    Simple,
    /// Nine-slice: the sprite's borders at their own size, the middle stretched.
    Sliced,
    /// A part of the sprite shown, from one edge or around the centre, by `fillAmount`.
    Filled,
};
template <>
struct EnumNames<ImageType> {
    static constexpr std::array values{std::pair{ImageType::Simple, "Simple"}, std::pair{ImageType::Sliced, "Sliced"},
                                       std::pair{ImageType::Filled, "Filled"}};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array values{std::pair{FillMethod::Horizontal, "Horizontal"},
                                       std::pair{FillMethod::Vertical, "Vertical"},
                                       std::pair{FillMethod::Radial360, "Radial360"}};
};

/// Where a fill starts: the left or bottom edge (horizontal, vertical), or the top (radial) for `Start`.
enum class FillOrigin { Start, End };
template <>
struct EnumNames<FillOrigin> {
    static constexpr std::array values{std::pair{FillOrigin::Start, "Start"}, std::pair{FillOrigin::End, "End"}};
};

/// A sprite in an element's rectangle, tinted; a flat rectangle of its colour without a sprite. A sprite's
/// size in canvas units is its pixel size at 100 pixels per unit (a sprite of 200 pixels per unit counts half).
/// Registered for scene files as "Image".
class UiImage final : public Graphic, public ILayoutSource {
public:
    void Describe(Fields& fields) override;
    void Populate(UiDrawContext& context) override;
    LayoutSizes GetLayoutSizes(int axis) override;

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    /// Shown instead of the sprite while set (buttons swap sprites so).
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { _overrideSprite = std::move(sprite); }
    [[nodiscard]] const std::shared_ptr<Sprite>& ShownSprite() const {
        return _overrideSprite != nullptr ? _overrideSprite : _sprite;
    }
    [[nodiscard]] ImageType Type() const { return _imageType; }
    void SetType(ImageType type) { _imageType = type; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    [[nodiscard]] float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    /// The rectangle of its own space that the picture covers (smaller than the element's when the aspect is
    /// kept).
    [[nodiscard]] eng::Rect DrawnRect() const;

private:
    void PopulateSliced(UiDrawContext& context, const std::shared_ptr<Sprite>& sprite, Color32 color);
    void PopulateFilled(UiDrawContext& context, const std::shared_ptr<const Texture>& texture, eng::Rect rect,
                        Color32 color);

    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    ImageType _imageType = ImageType::Simple;
    bool _preserveAspect = false;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Start;
    float _fillAmount = 1;
    bool _fillClockwise = true;
};

/// A texture in an element's rectangle through a uv rectangle that may move: its position and size are
/// fractions of the texture, (0, 0) at the bottom-left; beyond [0, 1] the texture repeats. The texture is a
/// render texture, a decoded picture set by code, or the authored `picture`.
class RawImage final : public Graphic {
public:
    void Describe(Fields& fields) override;
    void Populate(UiDrawContext& context) override;

    void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
    [[nodiscard]] const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    [[nodiscard]] eng::Rect UvRect() const { return _uvRect; }
    void SetUvRect(eng::Rect uv) { _uvRect = uv; }

private:
    std::shared_ptr<Sprite> _picture;
    std::shared_ptr<const Texture> _texture;
    eng::Rect _uvRect{0, 0, 1, 1};
};

/// Clips its element's subtree, itself included, to its rectangle (its bounds on screen), for drawing and
/// for pointer hits. Masks inside masks clip to the overlap of all of them.
class Mask final : public Component {};

}  // namespace eng
