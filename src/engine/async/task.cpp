/*
 * Combines tasks and reports failures that nobody awaited. Reporting rethrows the stored exception
 * to sort it by type: cancellation is silent, a refused request is only a warning, and the rest
 * are logged as errors and passed to the handler.
 */
#include "engine/async/task.h"

#include <cstddef>

#include "engine/core/log.h"

namespace eng {
namespace detail {
namespace {
// Kept per thread, so a failure reported on a thread that set no handler is only logged.
thread_local UnobservedFailureHandler g_handler = nullptr;
thread_local void* g_owner = nullptr;
}  // namespace

void SetUnobservedFailureHandler(UnobservedFailureHandler handler, void* owner) {
    g_handler = handler;
    g_owner = owner;
}

void ReportUnobservedFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return;
    } catch (const RequestRefused& e) {
        LogWarning("Request refused: {}", e.what());
        return;
    } catch (const std::exception& e) {
        LogError("Task failed: {}", e.what());
    } catch (...) {
        LogError("Task failed with an unknown error");
    }
    if (g_handler != nullptr) {
        g_handler(g_owner, error);
    }
}

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Later tasks are still awaited after a failure. The error kept is the first in list
            // order, not in time.
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    if (tasks.empty()) {
        throw Error("WhenAny needs at least one task");
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        // Among tasks already complete, the lowest index wins.
        if (tasks[i].IsCompleted()) {
            co_return static_cast<int>(i);
        }
    }
    TaskCompletionSource<int> first;
    for (size_t i = 0; i < tasks.size(); ++i) {
        // Every task tries to set the result, and the first to finish decides it.
        tasks[i].Then([first, i]() mutable { first.TrySetResult(static_cast<int>(i)); });
    }
    co_return co_await first.GetTask();
}

}  // namespace eng
