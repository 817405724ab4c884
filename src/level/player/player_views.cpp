/*
 * Puts the loaded pictures of a skin or a hat on sprite renderers. A skin pairs each picture with
 * one renderer through Show, while a hat sends each piece to a whole list through ShowOnAll, which
 * CatSkin also uses for its own lists. Both helpers skip an empty renderer reference but pass a
 * null sprite on, so a missing picture clears the old one instead of leaving it in place.
 */
#include "level/player/player_views.h"

namespace lv {

namespace {

void Show(const eng::Ref<eng::SpriteRenderer>& renderer, const PictureRef& picture) {
    if (renderer) {
        renderer->SetSprite(picture.loaded);
    }
}

// The pointer to member lets one function serve every piece: Piece(nullptr, &Hat::cloak) gives
// null, and ShowOnAll then clears the cloaks.
std::shared_ptr<eng::Sprite> Piece(const Hat* hat, PictureRef Hat::* piece) {
    return hat == nullptr ? nullptr : (hat->*piece).loaded;
}

}  // namespace

void ShowOnAll(const std::vector<eng::Ref<eng::SpriteRenderer>>& renderers,
               const std::shared_ptr<eng::Sprite>& sprite) {
    for (auto& renderer : renderers) {
        if (renderer) {
            renderer->SetSprite(sprite);
        }
    }
}

void SkinsPlayerView::Describe(eng::Fields& fields) {
    fields.Add("neutral", _neutral);
    fields.Add("happy", _happy);
    fields.Add("sads", _sads);
    fields.Add("sadsYoung", _sadsYoung);
    fields.Add("cheeks", _cheeks);
    fields.Add("sleeping", _sleeping);
    fields.Add("frightenedFace", _frightenedFace);
    fields.Add("frightenedEyes", _frightenedEyes);
    fields.Add("frightenedHit", _frightenedHit);
}

// Const because only the referenced renderers change, not the references held here.
void SkinsPlayerView::SwapSkin(const Skin& skin) const {
    Show(_neutral, skin.neutral);
    Show(_happy, skin.happy);
    Show(_sads, skin.sad);
    Show(_sadsYoung, skin.frightened);
    Show(_cheeks, skin.cheeks);
    Show(_frightenedFace, skin.frightenedFace);
    Show(_frightenedEyes, skin.frightenedEyes);
    Show(_sleeping, skin.sleeping);
    Show(_frightenedHit, skin.frightenedHit);
}

void HatsPlayerView::Describe(eng::Fields& fields) {
    fields.Add("hats", _hats);
    fields.Add("cloaks", _cloaks);
    fields.Add("legs", _legs);
    fields.Add("tails", _tails);
}

void HatsPlayerView::SwapHat(const Hat* hat) const {
    ShowOnAll(_hats, Piece(hat, &Hat::sprite));
    ShowOnAll(_cloaks, Piece(hat, &Hat::cloak));
    ShowOnAll(_tails, Piece(hat, &Hat::tail));
    ShowOnAll(_legs, Piece(hat, &Hat::leg));
}

}  // namespace lv
