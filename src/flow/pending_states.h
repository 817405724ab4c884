#pragma once

#include "core/states/async_state_machine.h"
#include "engine/async/task.h"

namespace lv {

/// States that the menus already ask for and whose own steps come with their screens: they keep what they were set
/// up with and enter nothing yet.
class PendingAppState : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& /*injector*/) {}
    eng::Task<> OnEnterAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnExitAsync() override { return eng::CompletedTask(); }
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }
};

/// The user-levels hub.
class AppStateEditor : public PendingAppState {
public:
    enum class Target { OwnLevels, OnlineLevels };
    void SetTargetScreenUserLevels() { _target = Target::OnlineLevels; }
    void SetTargetScreenOwnLevels() { _target = Target::OwnLevels; }
    [[nodiscard]] Target CurrentTarget() const { return _target; }

private:
    Target _target = Target::OwnLevels;
};

}  // namespace lv
