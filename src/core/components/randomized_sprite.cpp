/*
 * Exposes a sprite list and a renderer as named fields, then at Start hands one random sprite to
 * that renderer.
 */
#include "core/components/randomized_sprite.h"

#include "core/helpers/random_help.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace lv {

void RandomizedSprite::Describe(eng::Fields& fields) {
    fields.Add("sprites", _sprites);
    fields.Add("renderer", _renderer);
}

void RandomizedSprite::Start() {
    _renderer->SetSprite(List::GetRandom(_sprites));
}

}  // namespace lv
