#pragma once

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace eng {

class GameObject;

/// What an interface element is told about the pointer. Positions are in game-area pixels (origin top-left,
/// y down), as `Input` gives them.
struct PointerEventData {
    Vec2 position;
    /// Where the pointer went down, for the press in progress.
    Vec2 pressPosition;
    /// Movement since the last event of this press, in pixels.
    Vec2 delta;
    /// Mouse wheel steps: y positive away from the user (scrolling up), x positive to the right.
    Vec2 scrollDelta;
    /// The front-most element under the pointer.
    Ref<GameObject> hit;
};

// Components receive pointer events by implementing these. The `UiSystem` hands an event to the nearest object,
// from the element under the pointer up through its parents, that has a component implementing the event's
// interface, and there to every such component, in component order.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// Sent to the object that received the press, wherever the pointer is released; also when a drag of another
/// object takes the press over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// A press and release over the same object, without a drag of another object between them.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// The pointer came over the object or one of its children, or left all of them.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

/// A press that moves further than the drag threshold becomes a drag of the nearest drag handler. When that is
/// not the object that received the press, the press object gets its pointer up then and no click follows.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// At the press, before any drag: a chance to stop a running movement.
    virtual void OnPotentialDrag(const PointerEventData& event) {}
    virtual void OnBeginDrag(const PointerEventData& event) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

/// An element that holds the keyboard focus (a text field) hears when it loses it: a press elsewhere, another
/// element taking it, or its own request.
class IFocusable {
public:
    virtual ~IFocusable() = default;
    virtual void OnFocusLost() = 0;
};

}  // namespace eng
