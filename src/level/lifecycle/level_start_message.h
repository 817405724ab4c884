#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "level/core/level_object.h"

namespace lv {

/// The level's start banner: when the level is set up, and again on every restart, its target grows from nothing
/// to full size, stays a while and shrinks away, in game time (so it waits while the game is paused).
class LevelStartMessage final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void OnDestroy() override;

    void OnGameInitialize() override;
    void OnGameStart() override {}
    void OnGameFinish(bool /*victory*/) override {}
    void OnGameRestart() override { Show(); }

    /// Plays the banner from the start; one that is still playing jumps to its end (hidden) first.
    void Show();

    [[nodiscard]] bool Showing() const { return _animation.IsActive(); }

private:
    float _showAnimationTime = 1;  // seconds
    float _showTime = 1;           // seconds
    float _hideAnimationTime = 1;  // seconds
    eng::Ref<eng::GameObject> _target;
    eng::Sequence _animation;
};

}  // namespace lv
