/*
 * Builds a column of items once, then moves the whole content object to bring one of them to the
 * viewport's centre. `BuildList` records each item and its centring position under the same index,
 * and `FitContent` sizes the content around them. `Snap` then compares the content's position with
 * those records on each fixed step; it alone changes the selection, while drags and wheel steps
 * just give it a new starting point.
 */
#include "meta/young/snap_scrolling.h"

#include <algorithm>
#include <cmath>

#include "engine/content/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace lv {

void SnapScrolling::Describe(eng::Fields& fields) {
    fields.Add("count", _count);
    fields.Add("spaceSize", _spaceSize);
    fields.Add("firstElementPrefab", _firstElementPrefab);
    fields.Add("defaultElementPrefab", _defaultElementPrefab);
    fields.Add("lastElementPrefab", _lastElementPrefab);
    fields.Add("snapSpeed", _snapSpeed);
    fields.Add("scrollRect", _scrollRect);
    fields.Add("scrollVelocityThreshold", _scrollVelocityThreshold);
}

void SnapScrolling::DescribeActions(eng::Actions& actions) {
    actions.Add("BeginScrolling", [this] { Scrolling(true); });
    actions.Add("EndScrolling", [this] { Scrolling(false); });
}

void SnapScrolling::Start() {
    BuildList();
    FitContent();
}

void SnapScrolling::Update() {
    FitContent();
}

void SnapScrolling::FixedUpdate() {
    // `Snap` reads the first and last positions, so it must not run before `Start` has filled
    // them.
    if (!_ageOptions.empty()) {
        Snap();
    }
}

eng::Ref<AgeOption> SnapScrolling::GetCurrentElement() const {
    // The index starts at 0, so before the list is built it is the size check that gives the empty
    // result.
    if (_selectedIndex < 0 || static_cast<size_t>(_selectedIndex) >= _ageOptions.size()) {
        return nullptr;
    }
    return _ageOptions[static_cast<size_t>(_selectedIndex)];
}

void SnapScrolling::Scrolling(bool value) {
    _isScrolling = value;
    if (value) {
        // `Snap` switches inertia off when the list is slow or at an end, so each new drag has to
        // restore it.
        _scrollRect->SetInertia(true);
    }
}

eng::Ref<AgeOption> SnapScrolling::Spawn(const eng::ContentRef& itemTemplate) {
    auto object =
        GetEngine().GetModule<eng::SceneLoader>().Instantiate(itemTemplate.key, *Object().GetScene(), &Object());
    auto option = object->GetComponent<AgeOption>();
    auto rect = object->GetComponent<eng::RectTransform>();
    if (!option || !rect) {
        throw eng::ContentError(itemTemplate.key + ": an item of the age list needs an AgeOption and a RectTransform");
    }
    return option;
}

void SnapScrolling::BuildList() {
    _contentRect = GetComponent<eng::RectTransform>();
    if (!_contentRect) {
        throw eng::Error("SnapScrolling needs a RectTransform on its object");
    }
    int count = std::max(_count, 0);
    _ageOptions.assign(static_cast<size_t>(count) + 1, nullptr);
    _panelPositions.assign(static_cast<size_t>(count) + 1, eng::Vec2{});

    _ageOptions[0] = Spawn(_firstElementPrefab);
    eng::Vec2 previous = _ageOptions[0]->GetComponent<eng::RectTransform>()->AnchoredPosition();
    float height = 0;
    // With 3 ages, items 100 high, a spacing of 5 and the header at 0, ages 3, 2 and 1 land at
    // 105, 210 and 315. Their content positions are -105, -210 and -315; the header's stays 0.
    for (int i = 1; i <= count; ++i) {
        auto option = Spawn(_defaultElementPrefab);
        option->SetAge(count + 1 - i);
        auto rect = option->GetComponent<eng::RectTransform>();
        height = rect->SizeDelta().y;
        eng::Vec2 local{rect->AnchoredPosition().x, previous.y + height + static_cast<float>(_spaceSize)};
        rect->SetAnchoredPosition(local);
        _ageOptions[static_cast<size_t>(i)] = option;
        _panelPositions[static_cast<size_t>(i)] = -local;
        previous = local;
    }
    _step = height + static_cast<float>(_spaceSize);
    // Kept out of `_ageOptions`, so `Snap` can't select it.
    _trailer = Spawn(_lastElementPrefab);
    auto trailerRect = _trailer->GetComponent<eng::RectTransform>();
    trailerRect->SetAnchoredPosition({trailerRect->AnchoredPosition().x, previous.y + _step});
}

void SnapScrolling::FitContent() {
    if (_ageOptions.empty()) {
        return;
    }
    float view = _scrollRect->Viewport().Size().y;
    if (view == _fittedViewHeight) {
        return;
    }
    _fittedViewHeight = view;
    // The content reaches half a viewport past the header and past the last age: the scroll area's own edges
    // then hold the list with one of them at the centre.
    float low = _ageOptions.front()->GetComponent<eng::RectTransform>()->AnchoredPosition().y;
    float high = -_panelPositions.back().y;
    if (_ageOptions.size() == 1) {
        high = low;
    }
    // A viewport 400 high and items from 0 to 315 give a height of 715 and a pivot of 200 / 715,
    // about 0.28, which is the header's place. The minimum of 1 prevents a division by zero.
    float height = std::max(high - low + view, 1.f);
    float pivot = (view / 2 - low) / height;
    auto& content = *_contentRect;
    // With the content anchored at the middle and the items at its pivot, moving the content to -y
    // centres the item at y, whatever the height.
    content.SetAnchors({content.AnchorMin().x, 0.5f}, {content.AnchorMax().x, 0.5f});
    content.SetPivot({content.Pivot().x, pivot});
    content.SetSize(1, height);
    auto anchorAtPivot = [pivot](eng::RectTransform& rect) {
        rect.SetAnchors({rect.AnchorMin().x, pivot}, {rect.AnchorMax().x, pivot});
    };
    for (auto& option : _ageOptions) {
        anchorAtPivot(*option->GetComponent<eng::RectTransform>());
    }
    anchorAtPivot(*_trailer->GetComponent<eng::RectTransform>());
}

void SnapScrolling::Snap() {
    eng::ScrollArea& scroll = *_scrollRect;
    float y = _contentRect->AnchoredPosition().y;
    if (!_isScrolling && (y >= _panelPositions.front().y || y <= _panelPositions.back().y)) {
        scroll.SetInertia(false);
    }

    size_t nearest = 0;
    // On a tie the lower index wins: at -52.5, halfway between 0 and -105, the header is selected.
    for (size_t i = 1; i < _panelPositions.size(); ++i) {
        if (std::fabs(_panelPositions[i].y - y) < std::fabs(_panelPositions[nearest].y - y)) {
            nearest = i;
        }
    }
    if (static_cast<int>(nearest) != _selectedIndex) {
        _selectedIndex = static_cast<int>(nearest);
        _onAgeOptionChanged.OnNext(_ageOptions[nearest]);
    }

    float speed = std::fabs(scroll.Velocity().y);
    // A held list is left alone at any speed, and a fast one glides on. Once it is released and
    // slow, inertia goes off so that it doesn't work against the easing below.
    if (speed < _scrollVelocityThreshold) {
        if (_isScrolling) {
            return;
        }
        scroll.SetInertia(false);
    }
    if (speed > _scrollVelocityThreshold || _isScrolling) {
        return;
    }
    // At speed 3 and a step of 0.02 s, t is 0.06 and s about 0.0104, so each step covers about 1%
    // of the remaining distance. The clamp keeps a long step from overshooting.
    float t = eng::Clamp01(_snapSpeed * GetEngine().GetTime().FixedDeltaTime());
    float s = 3 * t * t - 2 * t * t * t;
    float target = _panelPositions[static_cast<size_t>(_selectedIndex)].y;
    _contentVector = {0, target * s + y * (1 - s)};
    _contentRect->SetAnchoredPosition(_contentVector);
}

void SnapScrolling::OnScroll(const eng::PointerEventData& event) {
    if (_ageOptions.empty()) {
        return;
    }
    // Away from the player shows what lies above: the younger ages.
    float y = _contentRect->AnchoredPosition().y - event.scrollDelta.y * _step;
    float low = std::min(_panelPositions.front().y, _panelPositions.back().y);
    float high = std::max(_panelPositions.front().y, _panelPositions.back().y);
    // Ends any glide first, so that it doesn't carry the list past the item the wheel chose.
    _scrollRect->StopMovement();
    _contentRect->SetAnchoredPosition({_contentRect->AnchoredPosition().x, std::clamp(y, low, high)});
}

}  // namespace lv
