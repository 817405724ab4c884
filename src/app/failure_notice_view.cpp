/*
 * Sets the text before switching the panel on, and passes over whichever reference is unset.
 */
#include "app/failure_notice_view.h"

namespace lv {

void FailureNoticeView::ShowFailure(const std::string& text) {
    if (_label) {
        _label->SetText(text);
    }
    if (_panel) {
        _panel->SetActive(true);
    }
}

}  // namespace lv
