#pragma once

#include <string>

namespace lv::test {

/// One object of a test scene written as JSON: a rect transform, then `components` (JSON objects separated by
/// commas), then `children` (objects made by this function, separated by commas).
inline std::string Obj(const std::string& name, const std::string& components = "", const std::string& children = "",
                       bool active = true) {
    std::string text = R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})";
    if (!components.empty()) {
        text += ", " + components;
    }
    text += "]";
    if (!children.empty()) {
        text += R"(, "children": [)" + children + "]";
    }
    if (!active) {
        text += R"(, "active": false)";
    }
    return text + "}";
}

/// An object with a text label.
inline std::string TextObj(const std::string& name) {
    return Obj(name, R"({"type": "Text"})");
}

/// A screen scene: a canvas root carrying the screen component (JSON) and its panel animation, over a panel that
/// holds `children`.
inline std::string ScreenScene(const std::string& screen, const std::string& children) {
    return R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"}, )" + screen +
           R"(, {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel",
                "canvasSettings": "animations/orders", "animation": "animations/fade"}],
           "children": [)" +
           Obj("Panel", "", children) + "]}]}";
}

}  // namespace lv::test
