#pragma once

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/ref.h"
#include "meta/look/look_items.h"

namespace lv {

/// The face renderers that take a skin; each one is optional. The cat's rig lives in its pose objects, so a face
/// is only a picture and a new skin keeps every pose's movement.
class SkinsPlayerView {
public:
    void Describe(eng::Fields& fields);
    /// Puts the skin's loaded faces on the renderers that are present; a picture that is not loaded clears its
    /// renderer. The young sad face shows the skin's frightened picture.
    void SwapSkin(const Skin& skin) const;

private:
    eng::Ref<eng::SpriteRenderer> _neutral, _happy, _sads, _sadsYoung, _cheeks, _sleeping, _frightenedFace,
        _frightenedEyes, _frightenedHit;
};

/// The renderers that take a hat's pieces; missing elements are skipped.
class HatsPlayerView {
public:
    void Describe(eng::Fields& fields);
    /// Every renderer shows its piece of the hat, in the order hats, cloaks, tails, legs; a piece that is not
    /// loaded, or no hat at all, clears its renderers.
    void SwapHat(const Hat* hat) const;

private:
    std::vector<eng::Ref<eng::SpriteRenderer>> _hats, _cloaks, _legs, _tails;
};

/// Shows `sprite` (or nothing) on every live renderer of the list.
void ShowOnAll(const std::vector<eng::Ref<eng::SpriteRenderer>>& renderers, const std::shared_ptr<eng::Sprite>& sprite);

}  // namespace lv
