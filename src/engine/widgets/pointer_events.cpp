/*
 * Passes pointer events on to authored scene events and then to code streams, while down/up and
 * enter/exit pairs keep the pressed and over flags. The flags change before anyone is told, so
 * listeners already read the new state.
 */
#include "engine/widgets/pointer_events.h"

namespace eng {

void PointerEvents::Describe(Fields& fields) {
    fields.Add("onPointerDown", _onPointerDown);
    fields.Add("onPointerUp", _onPointerUp);
    fields.Add("onPointerClick", _onPointerClick);
    fields.Add("onPointerEnter", _onPointerEnter);
    fields.Add("onPointerExit", _onPointerExit);
}

// Clears the flags silently: no up or exit is raised, so listeners that track a press must handle
// disabling themselves.
void PointerEvents::OnDisable() {
    _over = false;
    _pressed = false;
}

void PointerEvents::OnPointerDown(const PointerEventData& event) {
    _pressed = true;
    _onPointerDown.Invoke();
    _downs.OnNext(event);
}

void PointerEvents::OnPointerUp(const PointerEventData& event) {
    _pressed = false;
    _onPointerUp.Invoke();
    _ups.OnNext(event);
}

void PointerEvents::OnPointerClick(const PointerEventData& event) {
    _onPointerClick.Invoke();
    _clicks.OnNext(event);
}

void PointerEvents::OnPointerEnter(const PointerEventData& event) {
    _over = true;
    _onPointerEnter.Invoke();
    _enters.OnNext(event);
}

void PointerEvents::OnPointerExit(const PointerEventData& event) {
    _over = false;
    _onPointerExit.Invoke();
    _exits.OnNext(event);
}

}  // namespace eng
