#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/component.h"

namespace eng {

/// The component types that scene files may name. Each library registers its own components through one
/// function (`RegisterPhysicsComponents(registry)` and the like), called when the program sets up its engine.
class ComponentRegistry {
public:
    template <class T>
    void Register(std::string name) {
        if (_factories.contains(name)) {
            throw Error("Component type registered twice: " + name);
        }
        _factories.emplace(std::move(name), [] { return std::make_shared<T>(); });
    }
    [[nodiscard]] bool Has(std::string_view name) const { return _factories.find(name) != _factories.end(); }
    /// A new component of the named type; null for a name that was never registered.
    [[nodiscard]] std::shared_ptr<Component> Create(std::string_view name) const {
        auto found = _factories.find(name);
        return found == _factories.end() ? nullptr : found->second();
    }
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& [name, factory] : _factories) {
            names.push_back(name);
        }
        return names;
    }

private:
    std::map<std::string, std::function<std::shared_ptr<Component>()>, std::less<>> _factories;
};

}  // namespace eng
