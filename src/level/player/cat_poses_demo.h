#pragma once

#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "level/player/cat_skin.h"

namespace lv {

/// The cat on its own, with the stand-in services of a scene opened alone: each listed cat is set up as a level
/// would set it up, and taken through the game to one pose.
class CatPosesDemo final : public eng::Component {
public:
    /// How far a cat is taken.
    enum class Step { Asleep, Play, Attack, Damage, Win, Pose };

    struct Entry {
        eng::Ref<eng::GameObject> cat;
        Step step = Step::Asleep;
        CatSkin::State pose = CatSkin::State::Neutral;  // for `Pose`: shown once play has started
        void Describe(eng::Fields& fields) {
            fields.Add("cat", cat);
            fields.Add("step", step);
            fields.Add("pose", pose);
        }
    };

    void Describe(eng::Fields& fields) override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Task<> Run();

    std::vector<Entry> _cats;
    bool _youngMode = false;
    float _playAfter = 0.5f;  // seconds asleep before play starts
    std::shared_ptr<eng::Container> _scope;
};

}  // namespace lv

template <>
struct eng::EnumNames<lv::CatPosesDemo::Step> {
    using S = lv::CatPosesDemo::Step;
    static constexpr std::array values{std::pair{S::Asleep, "Asleep"}, std::pair{S::Play, "Play"},
                                       std::pair{S::Attack, "Attack"}, std::pair{S::Damage, "Damage"},
                                       std::pair{S::Win, "Win"},       std::pair{S::Pose, "Pose"}};
};
