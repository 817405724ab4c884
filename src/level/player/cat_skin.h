#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "level/player/player_views.h"

namespace lv {

/// The cat's pose: one authored pose object per mood, two faces inside the frightened pose, the hat-piece renderers
/// and the face renderers that take a skin. Absent objects and renderers are skipped.
class CatSkin final : public eng::Component {
public:
    enum class State : int32_t {
        Neutral = 0,
        Frigthened = 1,
        FrigthenedHit = 2,
        Sleeping = 3,
        Sad = 4,
        /// No pose at all.
        Hidden = 5,
        Happy = 6,
    };

    void Describe(eng::Fields& fields) override;
    void OnDestroy() override;

    /// Drops a pending delayed change and shows the pose at once.
    void SetState(State state);
    /// Shows the pose after `delay` seconds of scaled game time unless another change comes first; a cancelled
    /// change ends silently.
    eng::Task<> SetStateWithDelayAsync(State state, float delay);
    [[nodiscard]] State CurrentState() const { return _currentState; }

    void UpdateHats(const std::shared_ptr<eng::Sprite>& sprite) const { ShowOnAll(_hats, sprite); }
    void UpdateCloaks(const std::shared_ptr<eng::Sprite>& sprite) const { ShowOnAll(_cloaks, sprite); }
    void UpdateLegs(const std::shared_ptr<eng::Sprite>& sprite) const { ShowOnAll(_boots, sprite); }
    void UpdateTails(const std::shared_ptr<eng::Sprite>& sprite) const { ShowOnAll(_tails, sprite); }
    void SwapShopSkin(const Skin& skin) const { _skinsPlayerView.SwapSkin(skin); }

    /// The pose object of a state; empty for `Hidden` or an absent pose.
    [[nodiscard]] eng::Ref<eng::GameObject> GetStateObject(State state) const;
    static void EnableState(const eng::Ref<eng::GameObject>& object);
    static void DisableState(const eng::Ref<eng::GameObject>& object);

private:
    void CancelDelayedChange();

    eng::Ref<eng::GameObject> _neutral, _frightened, _sleeping, _sad, _happy;
    eng::Ref<eng::GameObject> _frightenedFace, _damagedFace;
    std::vector<eng::Ref<eng::SpriteRenderer>> _hats, _cloaks, _boots, _tails;
    SkinsPlayerView _skinsPlayerView;
    std::unique_ptr<eng::CancellationSource> _delayedChangeCancellationSource;
    State _currentState = State::Neutral;
};

}  // namespace lv

template <>
struct eng::EnumNames<lv::CatSkin::State> {
    using S = lv::CatSkin::State;
    static constexpr std::array values{std::pair{S::Neutral, "Neutral"},
                                       std::pair{S::Frigthened, "Frigthened"},
                                       std::pair{S::FrigthenedHit, "FrigthenedHit"},
                                       std::pair{S::Sleeping, "Sleeping"},
                                       std::pair{S::Sad, "Sad"},
                                       std::pair{S::Hidden, "Hidden"},
                                       std::pair{S::Happy, "Happy"}};
};
