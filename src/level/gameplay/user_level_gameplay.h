#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "level/core/level_context.h"
#include "level/gameplay/basic_gameplay.h"

namespace lv {

/// A level context that runs no game of its own: it answers with the game of a `BasicGameplay` on another object,
/// so that a scene can carry its context on the root object.
class UserLevelGameplay final : public eng::Component, public IMainLevelContext {
public:
    void Describe(eng::Fields& fields) override;

    /// Awaits the referenced context's `Initialize`; its error fails the returned task.
    eng::Task<> Initialize() override;
    eng::Task<> ShowAsync() override { return _basicGameplay->ShowAsync(); }
    eng::Task<> HideAsync() override { return _basicGameplay->HideAsync(); }
    void Restart() override { _basicGameplay->Restart(); }
    [[nodiscard]] const eng::IObservable<>& OnLose() const override { return _basicGameplay->OnLose(); }
    [[nodiscard]] const eng::IObservable<>& OnWin() const override { return _basicGameplay->OnWin(); }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override {
        return _basicGameplay->DrawingResourceRemaining();
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return _basicGameplay->Stars(); }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return _basicGameplay->Timer(); }
    [[nodiscard]] const std::string& LevelMessage() const override { return _basicGameplay->LevelMessage(); }
    void SetHardMode() override { _basicGameplay->SetHardMode(); }

private:
    eng::Ref<BasicGameplay> _basicGameplay;
    eng::Ref<eng::GameObject> _levelConstructor;  // the editor's level builder; authored, read by nothing here
};

}  // namespace lv
