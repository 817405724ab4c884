#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace lv {

/// A full-screen overlay while something long runs. Counted: each piece of work raises it once and lowers it
/// once; it shows while a raise is unmatched. Both calls are complete when they return.
class ILoadingScreenService {
public:
    virtual ~ILoadingScreenService() = default;
    virtual eng::Task<> StartLoading() = 0;
    virtual eng::Task<> StopLoading() = 0;
};

/// On the first scene's object that the root scope registers. The counter is never reset nor clamped: a lowering
/// without a raise takes it below 0, and the overlay stays hidden until it is above 0 again.
class LoadingScreenService final : public eng::Component, public ILoadingScreenService {
public:
    void Describe(eng::Fields& fields) override { fields.Add("screenCanvas", _screenCanvas); }
    eng::Task<> StartLoading() override;
    eng::Task<> StopLoading() override;
    [[nodiscard]] int Counter() const { return _counter; }

private:
    void UpdateOverlay();

    eng::Ref<eng::GameObject> _screenCanvas;
    int _counter = 0;
};

}  // namespace lv
