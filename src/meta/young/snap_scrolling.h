#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"
#include "engine/widgets/pointer.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_area.h"
#include "meta/young/age_option.h"

namespace lv {

/// The age list, on the content object of a vertical scroll area. At start it fills itself from three
/// templates: a header item (selectable, age 0), `count` age items from `count` down to 1 stacked upwards
/// `spaceSize` apart, and a trailing item that can't be selected. The content is sized so that the scroll area
/// stops with the header or the last age at the centre of its viewport.
///
/// Every fixed step it selects the item nearest the viewport's centre and, once the list is let go and has slowed
/// below `scrollVelocityThreshold` (canvas units per second), eases it onto that item at `snapSpeed`. The scene
/// binds the viewport's pointer down and up to the actions `BeginScrolling` and `EndScrolling`. A wheel step over
/// the list moves it by one item, after which it snaps as after a drag.
class SnapScrolling final : public eng::Component, public eng::IHasActions, public eng::IScrollHandler {
public:
    void Describe(eng::Fields& fields) override;
    void DescribeActions(eng::Actions& actions) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnScroll(const eng::PointerEventData& event) override;

    /// The newly selected item, each time the selection changes.
    [[nodiscard]] const eng::IObservable<eng::Ref<AgeOption>>& OnAgeOptionChanged() const {
        return _onAgeOptionChanged;
    }
    /// The selected item; empty before the list is built.
    [[nodiscard]] eng::Ref<AgeOption> GetCurrentElement() const;
    /// True while the player moves the list by hand (which lets it glide on when let go), false once let go.
    void Scrolling(bool value);

    [[nodiscard]] int SelectedIndex() const { return _selectedIndex; }
    /// The header and the ages, in list order.
    [[nodiscard]] const std::vector<eng::Ref<AgeOption>>& AgeOptions() const { return _ageOptions; }
    /// The content position that centres each item of `AgeOptions`.
    [[nodiscard]] const std::vector<eng::Vec2>& PanelPositions() const { return _panelPositions; }

private:
    void BuildList();
    eng::Ref<AgeOption> Spawn(const eng::ContentRef& itemTemplate);
    /// Sizes the content and anchors the items at its pivot, for the viewport's current height.
    void FitContent();
    void Snap();

    eng::Subject<eng::Ref<AgeOption>> _onAgeOptionChanged;
    int _count = 99;
    int _spaceSize = 5;  // canvas units
    eng::ContentRef _firstElementPrefab;
    eng::ContentRef _defaultElementPrefab;
    eng::ContentRef _lastElementPrefab;
    float _snapSpeed = 3;
    eng::Ref<eng::ScrollArea> _scrollRect;
    float _scrollVelocityThreshold = 400;
    int _selectedIndex = 0;
    eng::Ref<eng::RectTransform> _contentRect;
    std::vector<eng::Ref<AgeOption>> _ageOptions;
    std::vector<eng::Vec2> _panelPositions;
    bool _isScrolling = false;
    eng::Vec2 _contentVector{};

    eng::Ref<AgeOption> _trailer;
    float _step = 0;               // one item's height and the gap after it
    float _fittedViewHeight = -1;  // the viewport height that the content was last fitted to
};

}  // namespace lv
