#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace eng {

class Scene;
class World;

/// An object of a scene: a name, a tag, a physics layer, an active flag, a transform, components and children.
/// Objects are created and destroyed only through the `World`; destruction happens at the end of the frame.
class GameObject final : public Managed {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return _tag == tag; }
    [[nodiscard]] int Layer() const { return _layer; }
    void SetLayer(int layer);

    [[nodiscard]] Transform& GetTransform() { return _transform; }
    [[nodiscard]] const Transform& GetTransform() const { return _transform; }

    /// The object's own flag; it counts only while every parent is active too.
    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);

    [[nodiscard]] bool IsDestroyed() const override { return _destroyed; }
    [[nodiscard]] bool IsDestroying() const { return _destroying || _destroyed; }

    [[nodiscard]] Scene* GetScene() const { return _scene.lock().get(); }
    [[nodiscard]] World& GetWorld() const { return *_world; }
    [[nodiscard]] Engine& GetEngine() const;

    // Hierarchy
    [[nodiscard]] GameObject* Parent() const { return _parent.lock().get(); }
    [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
    /// Moves the object under `parent` (null: to the scene root), keeping its world pose when asked.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    /// The place among its parent's children (or its scene's roots), which orders searches and drawing.
    [[nodiscard]] size_t SiblingIndex() const;
    /// Moves the object to that place among its siblings; an index past the end puts it last.
    void SetSiblingIndex(size_t index);
    /// The child named `path`, "a/b" going down through children; null when there is none.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    [[nodiscard]] std::string Path() const;

    // Components
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Ref<T> ref = component;
        Attach(component, "");
        return ref;
    }
    /// Adds an already constructed component under its registered type name (the scene loader uses this).
    void Attach(const std::shared_ptr<Component>& component, std::string typeName);
    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

    template <class T>
    [[nodiscard]] Ref<T> GetComponent() const {
        for (auto& component : _components) {
            if (component->IsDestroyed()) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return Ref<T>::FromOwner(component, typed);
            }
        }
        return {};
    }
    template <class T>
    [[nodiscard]] std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->IsDestroyed()) {
                found.push_back(Ref<T>::FromOwner(component, typed));
            }
        }
        return found;
    }
    /// This object's and all descendants' components of type `T`, depth first; inactive ones only when asked.
    template <class T>
    [[nodiscard]] std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    [[nodiscard]] Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? Ref<T>{} : all.front();
    }
    template <class T>
    [[nodiscard]] Ref<T> GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->Parent()) {
            if (auto found = object->GetComponent<T>()) {
                return found;
            }
        }
        return {};
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    [[nodiscard]] std::vector<std::shared_ptr<GameObject>>* Siblings() const;
    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        auto own = GetComponents<T>();
        found.insert(found.end(), own.begin(), own.end());
        for (auto& child : _children) {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    World* _world;
    std::weak_ptr<Scene> _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroying = false;
    bool _destroyed = false;
    Transform _transform;
    std::weak_ptr<GameObject> _parent;
    std::vector<std::shared_ptr<GameObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
};

template <class T>
Ref<T> Component::GetComponent() const {
    return Object().GetComponent<T>();
}

/// A reference field is authored as the path of an object: "." for the component's own object, "Name" or
/// "Parent/Child" searched within the same template instance or scene, "/Root/Child" from the scene's roots. A
/// reference to a component type takes that component of the named object.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Visit(Fields& fields, std::string_view name, Ref<T>& ref) {
        RefSlot slot;
        if constexpr (std::is_same_v<T, GameObject>) {
            slot.bind = [&ref](GameObject& object) {
                ref = Ref<GameObject>::To(object);
                return true;
            };
        } else {
            slot.bind = [&ref](GameObject& object) {
                ref = object.GetComponent<T>();
                return static_cast<bool>(ref);
            };
            slot.expected = typeid(T).name();
        }
        fields.Reference(name, std::move(slot));
    }
};

}  // namespace eng
