/*
 * Keeps a number within a range and shows it by anchoring a fill and a handle inside their
 * parents' rectangles. Values set from code pass through Constrain, then UpdateVisuals turns them
 * into anchors, which the layout pass turns into positions. Pointer input runs the other way:
 * FollowPointer converts a screen point into a fraction along the slider's axis and passes it to
 * SetNormalizedValue.
 */
#include "engine/widgets/slider.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace eng {

void Slider::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("minValue", _minValue);
    fields.Add("maxValue", _maxValue);
    fields.Add("wholeNumbers", _wholeNumbers);
    fields.Add("value", _value);
    fields.Add("direction", _direction);
    fields.Add("fillRect", _fillRect);
    fields.Add("handleRect", _handleRect);
}

void Slider::Awake() {
    Selectable::Awake();
    // Corrects the authored value without notifying listeners.
    _value = Constrain(_value);
    UpdateVisuals();
}

float Slider::Constrain(float value) const {
    // The range may be given backwards, but the clamp needs its bounds in order.
    float low = std::min(_minValue, _maxValue);
    float high = std::max(_minValue, _maxValue);
    // NaN and both infinities become the low bound.
    if (!std::isfinite(value)) {
        value = low;
    }
    value = Clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    value = Constrain(value);
    // Compared after constraining, so with whole numbers a move from 2.2 to 2.4 stays at 2 and
    // notifies nobody.
    if (value == _value) {
        return;
    }
    _value = value;
    // Done before notifying, so a listener finds the slider already up to date.
    UpdateVisuals();
    _changed.OnNext(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Constrain(value);
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    _minValue = _wholeNumbers ? std::round(value) : value;
    SetValue(_value);
    // SetValue returns early when the value still fits, yet its fraction has changed: 5 in 0 to 10
    // sits at 0.5, and at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = _wholeNumbers ? std::round(value) : value;
    SetValue(_value);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
    _fillRect = std::move(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> handle) {
    _handleRect = std::move(handle);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A backwards one works: 2.5 in 10 to 0 gives 0.75.
    if (_maxValue == _minValue) {
        return 0;
    }
    return Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool reverse = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    int axis = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
    if (auto* fill = _fillRect.Get()) {
        Vec2 min{0, 0};
        Vec2 max{1, 1};
        // At t 0.3 from right to left the fill spans 0.7 to 1 and the handle sits at 0.7; across
        // the axis both span the whole parent.
        AxisRef(min, axis) = reverse ? 1 - t : 0;
        AxisRef(max, axis) = reverse ? 1 : t;
        fill->SetAnchors(min, max);
    }
    if (auto* handle = _handleRect.Get()) {
        Vec2 min{0, 0};
        Vec2 max{1, 1};
        // Equal anchors add no length, so the handle's size along the axis is its size delta
        // alone.
        AxisRef(min, axis) = AxisRef(max, axis) = reverse ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    // The anchors are fractions of the parent's rectangle, so the pointer is measured in that same
    // rectangle, the handle's parent first, to bring the handle under it.
    for (RectTransform* part : {_handleRect.Get(), _fillRect.Get()}) {
        if (part != nullptr && part->Object().Parent() != nullptr) {
            area = part->Object().Parent()->GetComponent<RectTransform>().Get();
            if (area != nullptr) {
                break;
            }
        }
    }
    if (area == nullptr) {
        area = GetComponent<RectTransform>().Get();
    }
    if (area == nullptr) {
        return;
    }
    int axis = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
    Rect rect = area->LocalRect();
    float length = axis == 0 ? rect.width : rect.height;
    // An area with no length, such as one not laid out yet, gives no fraction.
    if (length <= 0) {
        return;
    }
    Vec2 local = area->ScreenToLocal(screen);
    // The local origin is the pivot, hence the subtraction: in a 200 wide area with a centred
    // pivot, x 50 gives (50 + 100) / 200 = 0.75, or 0.25 from right to left.
    float t = Clamp01((AxisOf(local, axis) - AxisOf(rect.Min(), axis)) / length);
    if (_direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom) {
        t = 1 - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    // The base records the press and updates the look; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        FollowPointer(event.position);
    }
}

void Slider::OnDrag(const PointerEventData& event) {
    // Checked on each event, so a slider disabled in mid-drag stops following.
    if (IsInteractable()) {
        FollowPointer(event.position);
    }
}

}  // namespace eng
