#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace lv::levels {

/// Does `count` pieces of work on `jobs` processes of their own, each taking every jobs-th piece, so that a game
/// that crashes or leaks takes no other with it. `work` runs in the workers and describes its result in one line;
/// `done` gets each piece's line back in this process as it comes. Raises `std::runtime_error` when a worker ends
/// abnormally or a piece's line never came.
void RunOnWorkers(size_t count, int jobs, const std::function<std::string(size_t)>& work,
                  const std::function<void(size_t, const std::string&)>& done);

/// One worker per core.
[[nodiscard]] int DefaultJobs();

}  // namespace lv::levels
