/*
 * Keeps the object tree consistent: a child is held by shared pointer in its parent's `_children`
 * or its scene's `_roots`, and points back up through weak pointers. Reparenting, reordering and
 * activation edit those lists and flags here, then tell the `World` when the effective active
 * state has flipped. Calls that use `shared_from_this` need the object to be owned by a
 * `shared_ptr` already.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)), _transform(*this) {
}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const {
    return _world->GetEngine();
}

void GameObject::SetLayer(int layer) {
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->Parent()) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return !_destroyed;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Compares the effective state before and after, so toggling an object under an inactive
    // parent stores the flag without notifying the world.
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    if (wasActive != ActiveInHierarchy()) {
        _world->OnActiveChanged(*this);
    }
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == Parent() || parent == this) {
        return;
    }
    // Walks up from the new parent; meeting this object there would close a cycle and make every
    // upward loop endless.
    for (auto* above = parent; above != nullptr; above = above->Parent()) {
        if (above == this) {
            throw Error("Cannot parent an object under its own child");
        }
    }
    // World pose and active state must be read before relinking, since both depend on the old
    // parent chain.
    Vec2 position = _transform.Position();
    float rotation = _transform.Rotation();
    bool wasActive = ActiveInHierarchy();
    // Holds a strong reference, because the erase below may drop the last one that keeps this
    // object alive.
    auto self = std::static_pointer_cast<GameObject>(shared_from_this());

    if (auto* old = Parent()) {
        std::erase(old->_children, self);
    } else if (auto scene = _scene.lock()) {
        std::erase(scene->_roots, self);
    }
    if (parent != nullptr) {
        _parent = std::static_pointer_cast<GameObject>(parent->shared_from_this());
        parent->_children.push_back(self);
        _scene = parent->_scene;
    } else {
        _parent.reset();
        if (auto scene = _scene.lock()) {
            scene->_roots.push_back(self);
        }
    }
    // The cached matrices of this subtree were built on the old parent, so they go stale even when
    // the pose is not kept.
    _transform.MarkDirty();
    // Only position and rotation are restored; the local scale stays, so the world scale follows
    // the new parent.
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
    }
    if (wasActive != ActiveInHierarchy()) {
        _world->OnActiveChanged(*this);
    }
}

std::vector<std::shared_ptr<GameObject>>* GameObject::Siblings() const {
    if (auto* parent = Parent()) {
        return &parent->_children;
    }
    auto scene = _scene.lock();
    return scene ? &scene->_roots : nullptr;
}

size_t GameObject::SiblingIndex() const {
    auto* siblings = Siblings();
    if (siblings == nullptr) {
        return 0;
    }
    auto found =
        std::find_if(siblings->begin(), siblings->end(), [this](const auto& each) { return each.get() == this; });
    return static_cast<size_t>(found - siblings->begin());
}

void GameObject::SetSiblingIndex(size_t index) {
    auto* siblings = Siblings();
    if (siblings == nullptr) {
        return;
    }
    auto self = std::static_pointer_cast<GameObject>(shared_from_this());
    // Erasing first means the index counts the remaining siblings: in [A, B, C], moving A to 1
    // leaves [B, C] and gives [B, A, C].
    std::erase(*siblings, self);
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings->size())), self);
}

GameObject* GameObject::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& child : _children) {
        if (child->Name() == head && !child->IsDestroying()) {
            // The first live match decides: if "b" is absent under it, "a/b" yields null without
            // trying a later sibling also named "a".
            return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (auto* parent = Parent(); parent != nullptr; parent = parent->Parent()) {
        path = parent->Name() + "/" + path;
    }
    return path;
}

void GameObject::Attach(const std::shared_ptr<Component>& component, std::string typeName) {
    if (_destroyed) {
        throw DestroyedError("Cannot add a component to a destroyed object");
    }
    // Owner, type name and order are filled in before the world hears of the component, so its
    // callback sees them set.
    component->_object = std::static_pointer_cast<GameObject>(shared_from_this());
    component->_typeName = std::move(typeName);
    component->_order = _world->NextOrder();
    _components.push_back(component);
    _world->OnComponentAttached(component);
}

}  // namespace eng
