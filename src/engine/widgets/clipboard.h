#pragma once

#include <string>
#include <string_view>

#include "engine/device/display.h"

namespace eng {

/// The system clipboard's text (UTF-8). Without a desktop (headless) the text is kept for this process only.
void SetClipboardText(const Display& display, std::string_view text);
[[nodiscard]] std::string GetClipboardText(const Display& display);

}  // namespace eng
