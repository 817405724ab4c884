#pragma once

#include <string>

#include <array>
#include <utility>

#include "engine/async/task.h"
#include "engine/scene/fields.h"

namespace lv {

enum class PopupMessageType { Green = 0, Blue = 1, Red = 2, LevelText = 3 };

/// Short toast texts, one at a time; a new toast cuts the running one short. `Red` also plays the error sound.
class IPopupMessageService {
public:
    virtual ~IPopupMessageService() = default;
    virtual eng::Task<> InitializeAsync() = 0;
    /// Shows the text as given, without translating it.
    virtual void ShowMessage(const std::string& text, PopupMessageType type) = 0;
};

}  // namespace lv

template <>
struct eng::EnumNames<lv::PopupMessageType> {
    static constexpr std::array values{
        std::pair{lv::PopupMessageType::Green, "Green"}, std::pair{lv::PopupMessageType::Blue, "Blue"},
        std::pair{lv::PopupMessageType::Red, "Red"}, std::pair{lv::PopupMessageType::LevelText, "LevelText"}};
};
