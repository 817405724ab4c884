#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/reactive/disposable.h"

namespace lv {

/// Subscriptions owned by a state, screen or service and released as one. `DisposeAll` disposes every item in
/// insertion order and empties the cache, which stays usable; `Dispose` does so once and nothing after that.
class DisposablesCache final : public eng::IDisposable {
public:
    using Item = std::shared_ptr<eng::IDisposable>;

    DisposablesCache() = default;
    DisposablesCache(const DisposablesCache&) = delete;
    DisposablesCache& operator=(const DisposablesCache&) = delete;

    [[nodiscard]] int Count() const { return static_cast<int>(_disposables.size()); }
    [[nodiscard]] bool IsReadOnly() const { return false; }
    void Add(Item item) { _disposables.push_back(std::move(item)); }
    void Add(eng::Subscription subscription) { Add(std::move(subscription).Share()); }
    /// Empties the cache without disposing anything.
    void Clear() { _disposables.clear(); }
    [[nodiscard]] bool Contains(const Item& item) const {
        return std::find(_disposables.begin(), _disposables.end(), item) != _disposables.end();
    }
    void CopyTo(std::vector<Item>& array, size_t index) const {
        if (array.size() < index + _disposables.size()) {
            array.resize(index + _disposables.size());
        }
        std::copy(_disposables.begin(), _disposables.end(), array.begin() + static_cast<std::ptrdiff_t>(index));
    }
    /// Removes the first equal item; says whether there was one.
    bool Remove(const Item& item) {
        auto found = std::find(_disposables.begin(), _disposables.end(), item);
        if (found == _disposables.end()) {
            return false;
        }
        _disposables.erase(found);
        return true;
    }
    [[nodiscard]] auto begin() const { return _disposables.begin(); }
    [[nodiscard]] auto end() const { return _disposables.end(); }

    /// Disposes in insertion order, then empties. An error from one item propagates at once: the items after it are
    /// not disposed and the cache is not emptied.
    void DisposeAll() {
        for (size_t i = 0; i < _disposables.size(); ++i) {
            auto item = _disposables[i];
            item->Dispose();
        }
        _disposables.clear();
    }
    void Dispose() override {
        if (_disposed) {
            return;
        }
        DisposeAll();
        _disposed = true;
    }

private:
    std::vector<Item> _disposables;
    bool _disposed = false;
};

}  // namespace lv
