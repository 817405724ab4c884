#pragma once

#include "engine/reactive/observable.h"
#include "engine/scene/scene_event.h"
#include "engine/widgets/pointer.h"

namespace eng {

/// Pointer events of an element (it needs a raycast target graphic on it or below it) as authored scene
/// events and as streams for code: down, up, click, enter and exit. Authored listeners hear each first.
class PointerEvents final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IPointerEnterHandler,
                            public IPointerExitHandler {
public:
    void Describe(Fields& fields) override;
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

    [[nodiscard]] const IObservable<PointerEventData>& PointerDowns() const { return _downs; }
    [[nodiscard]] const IObservable<PointerEventData>& PointerUps() const { return _ups; }
    [[nodiscard]] const IObservable<PointerEventData>& PointerClicks() const { return _clicks; }
    [[nodiscard]] const IObservable<PointerEventData>& PointerEnters() const { return _enters; }
    [[nodiscard]] const IObservable<PointerEventData>& PointerExits() const { return _exits; }
    /// Between an enter and the following exit.
    [[nodiscard]] bool IsPointerOver() const { return _over; }
    /// Between a down and the following up.
    [[nodiscard]] bool IsPressed() const { return _pressed; }

private:
    SceneEvent _onPointerDown;
    SceneEvent _onPointerUp;
    SceneEvent _onPointerClick;
    SceneEvent _onPointerEnter;
    SceneEvent _onPointerExit;
    Subject<PointerEventData> _downs;
    Subject<PointerEventData> _ups;
    Subject<PointerEventData> _clicks;
    Subject<PointerEventData> _enters;
    Subject<PointerEventData> _exits;
    bool _over = false;
    bool _pressed = false;
};

}  // namespace eng
