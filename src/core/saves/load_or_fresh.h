#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <type_traits>

#include "engine/core/log.h"

namespace lv {

/// A place that keeps save records by file name: `ISaveService` or `BinarySerializer`.
template <class S, class T>
concept SaveStore = requires(S& store, const std::string& filename) {
    { store.HasSaved(filename) } -> std::convertible_to<bool>;
    { store.template Load<T>(filename) } -> std::same_as<T>;
    store.SetAside(filename);
};

/// How every stateful service gets its record: the saved one when there is a file, else `fresh()`. A file that
/// cannot be read is moved out of the save folder (see `SetAside`) with an error in the log, and the service goes
/// on with `fresh()`, so that one damaged file does not stop every later start.
template <class T, class Store, class Fresh>
    requires SaveStore<Store, T> && std::same_as<std::invoke_result_t<Fresh>, T>
T LoadOrFresh(Store& store, const std::string& filename, Fresh fresh) {
    if (!store.HasSaved(filename)) {
        return fresh();
    }
    try {
        return store.template Load<T>(filename);
    } catch (const std::exception& error) {
        try {
            auto aside = store.SetAside(filename);
            eng::LogError("Save file {} could not be read ({}); moved it to {} and started afresh", filename,
                          error.what(), aside.string());
        } catch (const std::exception& moveError) {
            eng::LogError("Save file {} could not be read ({}) nor moved aside ({}); started afresh", filename,
                          error.what(), moveError.what());
        }
        return fresh();
    }
}

template <class T, class Store>
    requires SaveStore<Store, T>
T LoadOrFresh(Store& store, const std::string& filename) {
    return LoadOrFresh<T>(store, filename, [] { return T{}; });
}

}  // namespace lv
