#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace lv {

/// Shows one of its sprites, chosen at random when its object starts; it needs at least one.
class RandomizedSprite final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;

private:
    std::vector<std::shared_ptr<eng::Sprite>> _sprites;
    eng::Ref<eng::SpriteRenderer> _renderer;
};

}  // namespace lv
