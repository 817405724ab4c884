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

}  // namespace lv::test
