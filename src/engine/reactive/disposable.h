#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class DisposableOwner;

/// One subscription or other registration. It ends itself when disposed or destroyed, so keep it: in a
/// member, in a `DisposablesCache`, or tied to an object's life with `AddTo`.
class [[nodiscard]] Subscription final : public IDisposable {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : _end(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : _end(std::exchange(other._end, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _end = std::exchange(other._end, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() override { Dispose(); }

    void Dispose() override {
        if (auto end = std::exchange(_end, nullptr)) {
            end();
        }
    }
    [[nodiscard]] bool IsActive() const { return _end != nullptr; }

    /// Hands the subscription to `owner`, which ends it when the owner is destroyed.
    void AddTo(DisposableOwner& owner);
    /// The subscription as a shared disposable, for collections of them.
    [[nodiscard]] std::shared_ptr<IDisposable> Share() && { return std::make_shared<Subscription>(std::move(*this)); }

private:
    std::function<void()> _end;
};

/// Something that ends the subscriptions it was given when it goes: scene components, screens, services.
class DisposableOwner {
public:
    DisposableOwner() = default;
    DisposableOwner(const DisposableOwner&) = delete;
    DisposableOwner& operator=(const DisposableOwner&) = delete;
    virtual ~DisposableOwner() { DisposeOwned(); }

    void Own(Subscription subscription) { _owned.push_back(std::move(subscription)); }
    void Own(std::shared_ptr<IDisposable> disposable) { _shared.push_back(std::move(disposable)); }

protected:
    /// Ends everything owned, newest first.
    void DisposeOwned() {
        while (!_owned.empty()) {
            auto last = std::move(_owned.back());
            _owned.pop_back();
            last.Dispose();
        }
        while (!_shared.empty()) {
            auto last = std::move(_shared.back());
            _shared.pop_back();
            last->Dispose();
        }
    }

private:
    std::vector<Subscription> _owned;
    std::vector<std::shared_ptr<IDisposable>> _shared;
};

inline void Subscription::AddTo(DisposableOwner& owner) {
    owner.Own(std::move(*this));
}

}  // namespace eng
