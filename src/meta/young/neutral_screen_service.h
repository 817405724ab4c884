#pragma once

#include "engine/async/task.h"
#include "engine/reactive/observable.h"

namespace lv {

/// The loading overlay: shown while at least one loading task runs.
class ILoadingScreenService {
public:
    virtual ~ILoadingScreenService() = default;
    /// Adds one loading task; completes at once.
    virtual eng::Task<> StartLoading() = 0;
    /// Ends one loading task; completes at once.
    virtual eng::Task<> StopLoading() = 0;
};

/// The age screen: a list of ages with an apply button, loaded on its own over everything else.
class INeutralScreenService {
public:
    virtual ~INeutralScreenService() = default;
    /// Loads the age screen; completes once it is loaded, not when the age is chosen.
    virtual eng::Task<> ShowAsync() = 0;
    /// The age chosen, once per shown screen; the screen is unloaded after it.
    [[nodiscard]] virtual const eng::IObservable<int>& OnAgeApplied() const = 0;
};

}  // namespace lv
