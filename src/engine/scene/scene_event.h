#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reactive/observable.h"
#include "engine/scene/game_object.h"

namespace eng {

/// The actions a component offers to scene events, by name: `actions.Add("StartDraw", [this] { StartDraw(); })`.
class Actions {
public:
    void Add(std::string name, std::function<void()> action) {
        _actions.emplace_back(std::move(name), std::move(action));
    }
    [[nodiscard]] const std::function<void()>* Find(std::string_view name) const {
        for (auto& [actionName, action] : _actions) {
            if (actionName == name) {
                return &action;
            }
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, std::function<void()>>> _actions;
};

/// A component that offers actions to scene events.
class IHasActions {
public:
    virtual ~IHasActions() = default;
    virtual void DescribeActions(Actions& actions) = 0;
};

/// An event whose listeners are authored in the scene, as `[{"target": "Pencil", "call": "StartDraw"}]`, and
/// that code may also subscribe to. Authored listeners run first, in authored order; a listener whose component
/// is gone is skipped.
class SceneEvent {
public:
    void Invoke() {
        for (auto& listener : _listeners) {
            if (listener.owner && listener.call) {
                listener.call();
            }
        }
        _subject.OnNext();
    }
    [[nodiscard]] const IObservable<>& AsObservable() const { return _subject; }
    [[nodiscard]] size_t AuthoredListenerCount() const { return _listeners.size(); }

private:
    friend struct FieldTraits<SceneEvent>;
    struct Bound {
        Ref<Component> owner;
        std::function<void()> call;
    };
    std::vector<Bound> _listeners;
    Subject<> _subject;
};

template <>
struct FieldTraits<SceneEvent> {
    static void Visit(Fields& fields, std::string_view name, SceneEvent& event) {
        size_t count = fields.BeginList(name);
        if (count == static_cast<size_t>(-1)) {
            return;
        }
        event._listeners.clear();
        event._listeners.resize(count);
        for (size_t i = 0; i < count; ++i) {
            fields.BeginElement(i);
            auto call = std::make_shared<std::string>();
            fields.Add("call", *call);
            RefSlot slot;
            slot.expected = "action";
            auto* bound = &event._listeners[i];
            slot.bind = [bound, call](GameObject& object) {
                for (auto& component : object.Components()) {
                    auto* offers = dynamic_cast<IHasActions*>(component.get());
                    if (offers == nullptr) {
                        continue;
                    }
                    Actions actions;
                    offers->DescribeActions(actions);
                    if (auto* action = actions.Find(*call)) {
                        bound->owner = Ref<Component>::To(*component);
                        bound->call = *action;
                        return true;
                    }
                }
                return false;
            };
            fields.Reference("target", std::move(slot));
            fields.EndElement();
        }
        fields.EndList();
    }
};

}  // namespace eng
