#pragma once

#include <memory>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class Injector;
class Collider;
struct Collision;
struct PointerEvent;

/// A behaviour attached to a scene object. The engine calls the hooks below at their place in the frame:
/// `Awake` when the object first becomes active, `OnEnable`/`OnDisable` when it becomes active and enabled or
/// stops being so, `Start` once before its first update, `FixedUpdate` at each physics step, `Update` and
/// `LateUpdate` every frame, `OnDestroy` when it is destroyed at the end of a frame. Subscriptions handed to it
/// with `AddTo(*this)` end when it is destroyed.
class Component : public Managed, public DisposableOwner {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    /// Declares the authored fields; see `Fields`.
    virtual void Describe(Fields& fields) {}
    /// Takes the services this component needs from the scope that injects it.
    virtual void Inject(Injector& injector) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Physics messages, delivered after the step to every component of the object that owns the collider.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}

    [[nodiscard]] GameObject& Object() const;
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] Engine& GetEngine() const;

    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;
    [[nodiscard]] bool IsDestroyed() const override { return _destroyed; }
    /// True from the moment it was asked to be destroyed (it goes at the end of the frame).
    [[nodiscard]] bool IsDestroying() const { return _destroying || _destroyed; }
    [[nodiscard]] bool HasStarted() const { return _started; }

    template <class T>
    [[nodiscard]] Ref<T> GetComponent() const;

    /// Cancelled when this component is destroyed: pass it to waits that must not outlive it.
    [[nodiscard]] CancellationToken DestroyToken();

    /// The registered type name, for messages.
    [[nodiscard]] const std::string& TypeName() const { return _typeName; }

private:
    friend class GameObject;
    friend class World;
    std::weak_ptr<GameObject> _object;
    std::string _typeName;
    std::unique_ptr<CancellationSource> _destroySource;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool _destroying = false;
    bool _destroyed = false;
    uint64_t _order = 0;  // creation order: the order of every per-frame call
};

}  // namespace eng
