#include "engine/widgets/clipboard.h"

#include <SDL2/SDL.h>

namespace eng {

void SetClipboardText(const Display& display, std::string_view text) {
    SDL_SetClipboardText(std::string(text).c_str());
}

std::string GetClipboardText(const Display& display) {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return {};
    }
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace eng
