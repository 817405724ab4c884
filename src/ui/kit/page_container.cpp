/*
 * Builds pages from a template, fills them and shows one at a time, and switches the look of the
 * page selectors. AddPage has to come before InsertOnPage or ShowPage can use an index, as pages
 * are numbered in the order they were added. Pages are hidden through their canvas group, so their
 * objects stay active all along.
 */
#include "ui/kit/page_container.h"

#include "engine/content/scene_loader.h"
#include "engine/core/errors.h"
#include "engine/locale/localization.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"

namespace lv {

void PageContainer::Describe(eng::Fields& fields) {
    fields.Add("emptyContainer", _emptyContainer);
    fields.Add("pageTemplate", _pageTemplate);
}

void PageContainer::SetVisible(eng::CanvasGroup& page, bool visible) {
    // Alpha alone would leave an unseen page catching input, so all three properties change
    // together.
    page.SetAlpha(visible ? 1.0f : 0.0f);
    page.SetInteractable(visible);
    page.SetBlocksRaycasts(visible);
}

void PageContainer::AddPage() {
    auto& container = _emptyContainer->Object();
    auto& loader = GetEngine().GetModule<eng::SceneLoader>();
    auto page = loader.Instantiate(_pageTemplate.key, *container.GetScene(), container.Parent());
    auto from = container.GetComponent<eng::RectTransform>();
    auto to = page->GetComponent<eng::RectTransform>();
    if (from && to) {
        // Anchors and pivot go first, because the size delta and the anchored position are
        // measured relative to them.
        to->SetAnchors(from->AnchorMin(), from->AnchorMax());
        to->SetPivot(from->Pivot());
        to->SetSizeDelta(from->SizeDelta());
        to->SetAnchoredPosition(from->AnchoredPosition());
    }
    page->GetTransform().SetLocalPosition(container.GetTransform().LocalPosition());
    auto group = page->GetComponent<eng::CanvasGroup>();
    // Hiding relies on a canvas group, so a template without one gets it here.
    if (!group) {
        group = page->AddComponent<eng::CanvasGroup>();
    }
    _pages.push_back(group);
    SetVisible(*group, false);
}

void PageContainer::InsertOnPage(int page, eng::GameObject& target) {
    // With 3 pages the valid indices are 0 to 2, so 3 raises the error with a maximum of 2.
    if (page >= PagesCouint()) {
        throw eng::Error(eng::FormatText("Page {0} is out of range, max value {1}", page, PagesCouint() - 1));
    }
    target.SetParent(&_pages[static_cast<size_t>(page)]->Object(), false);
}

void PageContainer::ShowPage(int page) {
    // -1 means that no page has been shown yet. Hiding comes before showing so that asking for the
    // active page again leaves it visible; the other order would hide it.
    if (_activePage >= 0) {
        SetVisible(*_pages[static_cast<size_t>(_activePage)], false);
    }
    _activePage = page;
    SetVisible(*_pages.at(static_cast<size_t>(page)), true);
}

void PageButton::Describe(eng::Fields& fields) {
    fields.Add("button", _button);
    fields.Add("buttonImage", _buttonImage);
    fields.Add("activeSprite", _activeSprite);
    fields.Add("inactiveSprite", _inactiveSprite);
    fields.Add("rectMask", _rectMask);
    fields.Add("text", _text);
    fields.Add("activated", _activated);
}

void PageButton::SetActtivated(bool activated) {
    _buttonImage->SetSprite(activated ? _activeSprite : _inactiveSprite);
    // The mask is optional; a button without one still changes its sprite and state.
    if (_rectMask) {
        _rectMask->SetActive(!activated);
    }
    _activated = activated;
}

}  // namespace lv
