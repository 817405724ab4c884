#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace eng {

class World;

/// A set of root objects loaded together and unloaded together: the first scene, a level, a screen, a popup.
class Scene final : public Managed {
public:
    Scene(World& world, std::string key) : _world(&world), _key(std::move(key)) {}

    /// The content key it was loaded from ("levels/Normal/1"), or the name given when made empty.
    [[nodiscard]] const std::string& Key() const { return _key; }
    [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& Roots() const { return _roots; }
    [[nodiscard]] bool IsUnloaded() const { return _unloaded; }
    [[nodiscard]] bool IsDestroyed() const override { return _unloaded; }
    /// The object at "Root/Child/..."; null when there is none.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    /// Every component of type `T` in the scene, depth first in authored order.
    template <class T>
    [[nodiscard]] std::vector<Ref<T>> FindAll(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        for (auto& root : _roots) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

private:
    friend class World;
    friend class GameObject;
    World* _world;
    std::string _key;
    std::vector<std::shared_ptr<GameObject>> _roots;
    bool _unloaded = false;
};

}  // namespace eng
