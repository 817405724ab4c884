#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

namespace lv {

/// Pages that show one at a time (the shop's pages). Each page is made from `pageTemplate` under the parent of
/// `emptyContainer`, at that container's placement; the container itself is never a page.
class PageContainer final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;

    [[nodiscard]] int PagesCouint() const { return static_cast<int>(_pages.size()); }
    /// A new last page, hidden; the active page stays.
    void AddPage();
    /// Makes `target` a child of the page, keeping its local placement. Raises "Page {0} is out of range, max
    /// value {1}" for a page at or beyond the count.
    void InsertOnPage(int page, eng::GameObject& target);
    /// Hides the active page and shows `page`, a valid index.
    void ShowPage(int page);
    [[nodiscard]] int ActivePage() const { return _activePage; }
    [[nodiscard]] const eng::Ref<eng::CanvasGroup>& Page(int page) const { return _pages.at(page); }

private:
    static void SetVisible(eng::CanvasGroup& page, bool visible);

    eng::Ref<eng::CanvasGroup> _emptyContainer;
    eng::ContentRef _pageTemplate;
    int _activePage = -1;
    std::vector<eng::Ref<eng::CanvasGroup>> _pages;
};

/// One page selector: the active sprite without its mask, or the inactive sprite masked.
class PageButton final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;

    [[nodiscard]] bool Acttivated() const { return _activated; }
    void SetActtivated(bool activated);
    [[nodiscard]] const eng::IObservable<>& OnClicked() const { return _button->OnClick(); }
    [[nodiscard]] std::string Text() const { return _text->GetText(); }
    void SetText(std::string text) { _text->SetText(std::move(text)); }

private:
    eng::Ref<eng::Button> _button;
    eng::Ref<eng::UiImage> _buttonImage;
    std::shared_ptr<eng::Sprite> _activeSprite;
    std::shared_ptr<eng::Sprite> _inactiveSprite;
    eng::Ref<eng::GameObject> _rectMask;
    eng::Ref<eng::Text> _text;
    bool _activated = false;
};

/// Marks the page controls in authored scenes; no behaviour.
class PageControls final : public eng::Component {};

}  // namespace lv
