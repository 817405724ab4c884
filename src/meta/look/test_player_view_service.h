#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "meta/look/player_view_service.h"

namespace lv {

/// The selected look of a scene opened on its own: the hat it was given (or none) and the cat's own faces, which
/// never change.
class TestPlayerViewService final : public IPlayerViewService {
public:
    explicit TestPlayerViewService(std::shared_ptr<Hat> hat = nullptr)
        : _hat(std::move(hat)), _skin(std::make_shared<Skin>(DefaultSkin())) {}

    /// The cat's own faces, as drawn in art/cat.
    static Skin DefaultSkin() {
        Skin skin;
        skin.neutral.key = "art/cat/face-neutral";
        skin.sad.key = "art/cat/face-sad";
        skin.sleeping.key = "art/cat/face-asleep";
        skin.happy.key = "art/cat/face-happy";
        skin.cheeks.key = "art/cat/cheeks";
        skin.frightened.key = "art/cat/face-frightened-1";
        skin.frightenedFace.key = "art/cat/face-frightened-2";
        skin.frightenedEyes.key = "art/cat/face-frightened-3";
        skin.frightenedHit.key = "art/cat/face-stung";
        return skin;
    }

    /// Loads the hat's pictures (sprite, cloak, tail, leg, each when set) and the faces; they stay loaded.
    eng::Task<> InitializeAsync() override {
        auto& content = eng::Engine::Current().GetModule<eng::Content>();
        if (_hat != nullptr) {
            for (PictureRef* picture : {&_hat->sprite, &_hat->cloak, &_hat->tail, &_hat->leg}) {
                co_await picture->LoadAsync(content);
            }
        }
        for (PictureRef* picture :
             {&_skin->neutral, &_skin->sad, &_skin->sleeping, &_skin->happy, &_skin->frightened, &_skin->frightenedFace,
              &_skin->frightenedEyes, &_skin->frightenedHit, &_skin->cheeks}) {
            co_await picture->LoadAsync(content);
        }
    }

    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedHat() const override {
        return _selectedHat;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& SelectedSkin() const override {
        return _selectedSkin;
    }
    [[nodiscard]] std::shared_ptr<const Hat> SelectedHatObject() const override { return _hat; }
    [[nodiscard]] std::shared_ptr<const Skin> SelectedSkinObject() const override { return _skin; }

    /// Selections change nothing here.
    eng::Task<> SelectHat(std::string name) override {
        eng::LogInfo("Select hat {}", name);
        return eng::CompletedTask();
    }
    eng::Task<> SelectSkin(std::string name) override {
        eng::LogInfo("Select Skin {}", name);
        return eng::CompletedTask();
    }
    eng::Task<> SetLastAvailable() override {
        eng::LogInfo("Set last available");
        return eng::CompletedTask();
    }

private:
    std::shared_ptr<Hat> _hat;
    std::shared_ptr<Skin> _skin;
    eng::ReactiveProperty<std::string> _selectedHat{std::string{}};
    eng::ReactiveProperty<std::string> _selectedSkin{std::string{"Default"}};
};

}  // namespace lv
