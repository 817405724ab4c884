#pragma once

#include "engine/async/cancellation.h"
#include "engine/async/task.h"

namespace eng {

/// An entry point run once when its scope starts: registered with `ContainerBuilder::RegisterEntryPoint`.
class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

/// An entry point whose start runs on as a task. The token is cancelled when the scope is disposed.
class IAsyncStartable {
public:
    virtual ~IAsyncStartable() = default;
    virtual Task<> StartAsync(CancellationToken cancellation) = 0;
};

}  // namespace eng
