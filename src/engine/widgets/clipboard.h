#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/engine.h"

namespace eng {

/// The system clipboard's text (UTF-8). Where there is no system clipboard (headless), it keeps the text itself
/// for as long as the engine runs.
class Clipboard final : public EngineModule {
public:
    void SetText(std::string_view text);
    [[nodiscard]] std::string GetText() const;

private:
    std::string _kept;
};

}  // namespace eng
