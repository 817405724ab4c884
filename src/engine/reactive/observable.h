#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/reactive/disposable.h"

namespace eng {

/// The value of a stream whose events carry nothing.
struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

/// A stream of values. Subscribers are called synchronously, in the order they subscribed.
template <class T = Unit>
class IObservable {
public:
    virtual ~IObservable() = default;
    virtual Subscription Subscribe(std::function<void(const T&)> observer) const = 0;

    /// For streams without a value: the observer takes no argument.
    Subscription Subscribe(std::function<void()> observer) const
        requires std::is_same_v<T, Unit>
    {
        return Subscribe([observer = std::move(observer)](const Unit&) { observer(); });
    }
};

namespace detail {

/// The shared core of a subject. Emitting holds a reference, so a subscriber may end its subscription, add
/// others or destroy the subject from inside an event.
template <class T>
struct SubjectCore {
    struct Slot {
        uint64_t id;
        std::function<void(const T&)> observer;
    };
    std::vector<Slot> slots;
    uint64_t nextId = 1;
    int emitting = 0;

    void Emit(const T& value, const std::shared_ptr<SubjectCore>& self) {
        auto keep = self;
        ++emitting;
        // Only those subscribed when the event began are called; ids are increasing, so later ones are skipped.
        uint64_t last = nextId;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].id >= last || !slots[i].observer) {
                continue;
            }
            auto observer = slots[i].observer;  // may be unsubscribed while it runs
            observer(value);
        }
        if (--emitting == 0) {
            std::erase_if(slots, [](const Slot& slot) { return !slot.observer; });
        }
    }

    void Remove(uint64_t id) {
        for (auto& slot : slots) {
            if (slot.id == id) {
                slot.observer = nullptr;
            }
        }
        if (emitting == 0) {
            std::erase_if(slots, [](const Slot& slot) { return !slot.observer; });
        }
    }

    Subscription Add(std::function<void(const T&)> observer, const std::shared_ptr<SubjectCore>& self) {
        uint64_t id = nextId++;
        slots.push_back({id, std::move(observer)});
        std::weak_ptr<SubjectCore> weak = self;
        return Subscription([weak, id] {
            if (auto core = weak.lock()) {
                core->Remove(id);
            }
        });
    }
};

}  // namespace detail

/// A stream that the owner raises by hand.
template <class T = Unit>
class Subject final : public IObservable<T> {
public:
    using IObservable<T>::Subscribe;
    Subject() : _core(std::make_shared<detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    Subscription Subscribe(std::function<void(const T&)> observer) const override {
        return _core->Add(std::move(observer), _core);
    }
    void OnNext(const T& value) const { _core->Emit(value, _core); }
    void OnNext() const
        requires std::is_same_v<T, Unit>
    {
        _core->Emit(Unit{}, _core);
    }
    [[nodiscard]] bool HasObservers() const {
        for (auto& slot : _core->slots) {
            if (slot.observer) {
                return true;
            }
        }
        return false;
    }

private:
    std::shared_ptr<detail::SubjectCore<T>> _core;
};

/// A value whose changes are a stream: each new subscriber first gets the current value, and setting the value
/// it already holds notifies nobody.
template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    [[nodiscard]] virtual const T& Value() const = 0;
};

template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    using ValueType = T;
    using IObservable<T>::Subscribe;
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}

    [[nodiscard]] const T& Value() const override { return _value; }
    void SetValue(T value) {
        if (value == _value) {
            return;
        }
        _value = std::move(value);
        _changes.OnNext(_value);
    }
    /// Sets the value without notifying anyone (for loading authored values).
    T& Raw() { return _value; }
    /// Notifies the subscribers of the current value again.
    void ForceNotify() { _changes.OnNext(_value); }

    Subscription Subscribe(std::function<void(const T&)> observer) const override {
        observer(_value);
        return _changes.Subscribe(std::move(observer));
    }
    /// Only the changes from now on, without the current value first.
    Subscription SubscribeChanges(std::function<void(const T&)> observer) const {
        return _changes.Subscribe(std::move(observer));
    }

private:
    T _value{};
    Subject<T> _changes;
};

/// Completes with the next value of the stream (the current one for a reactive property). When the stream
/// goes away first, the task is cancelled.
template <class T>
Task<T> FirstAsync(const IObservable<T>& source) {
    TaskCompletionSource<T> done;
    auto subscription = std::make_shared<Subscription>();
    std::weak_ptr<Subscription> weak = subscription;
    *subscription = source.Subscribe([done, weak](const T& value) mutable {
        done.TrySetResult(value);
        if (auto s = weak.lock()) {
            s->Dispose();
        }
    });
    auto task = done.GetTask();
    if (task.IsCompleted()) {
        subscription->Dispose();
    } else {
        task.GetState()->closure = subscription;
    }
    return task;
}

/// A stream of the values of all the given streams.
template <class T>
class MergedObservable final : public IObservable<T> {
public:
    using IObservable<T>::Subscribe;
    explicit MergedObservable(std::vector<const IObservable<T>*> sources) : _sources(std::move(sources)) {}
    Subscription Subscribe(std::function<void(const T&)> observer) const override {
        auto parts = std::make_shared<std::vector<Subscription>>();
        for (auto* source : _sources) {
            parts->push_back(source->Subscribe(observer));
        }
        return Subscription([parts] { parts->clear(); });
    }

private:
    std::vector<const IObservable<T>*> _sources;
};

}  // namespace eng
