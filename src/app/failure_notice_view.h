#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/text.h"
#include "flow/failure_notice.h"

namespace lv {

/// A plain panel over everything in the first scene that says what went wrong, switched on by `ShowFailure`.
class FailureNoticeView final : public eng::Component, public IFailureNotice {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("panel", _panel);
        fields.Add("label", _label);
    }
    void ShowFailure(const std::string& text) override;
    [[nodiscard]] bool IsShown() const { return _panel && _panel->ActiveSelf(); }

private:
    eng::Ref<eng::GameObject> _panel;
    eng::Ref<eng::Text> _label;
};

}  // namespace lv
