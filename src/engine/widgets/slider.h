#pragma once

#include <array>

#include "engine/widgets/selectable.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array values{
        std::pair{SliderDirection::LeftToRight, "LeftToRight"}, std::pair{SliderDirection::RightToLeft, "RightToLeft"},
        std::pair{SliderDirection::BottomToTop, "BottomToTop"}, std::pair{SliderDirection::TopToBottom, "TopToBottom"}};
};

/// A value in [min, max] (whole numbers only, when asked) shown by a fill rectangle that spans from the start
/// to the value and a handle at the value, both placed by their anchors within their parents. A press sets the
/// value where the pointer is, along the handle's parent (else the fill's parent, else the slider itself), and
/// dragging follows the pointer.
class Slider final : public Selectable, public IDragHandler {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    [[nodiscard]] float Value() const { return _value; }
    /// Clamped and rounded as the slider demands; `OnValueChanged` hears a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float MinValue() const { return _minValue; }
    [[nodiscard]] float MaxValue() const { return _maxValue; }
    /// The value is clamped into the new range (and heard when it changes).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);
    /// The value as a fraction of the range, 0 at min.
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float fraction) { SetValue(Lerp(_minValue, _maxValue, fraction)); }
    [[nodiscard]] const IObservable<float>& OnValueChanged() const { return _changed; }
    void SetFillRect(Ref<RectTransform> fill);
    void SetHandleRect(Ref<RectTransform> handle);
    void SetDirection(SliderDirection direction);

private:
    [[nodiscard]] float Constrain(float value) const;
    void UpdateVisuals();
    void FollowPointer(Vec2 screen);

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Subject<float> _changed;
};

}  // namespace eng
