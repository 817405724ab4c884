/*
 * Keeps a copy of the text set and shares it with the system clipboard while SDL video runs;
 * reading prefers the system's text.
 */
#include "engine/widgets/clipboard.h"

#include <SDL2/SDL.h>

namespace eng {

void Clipboard::SetText(std::string_view text) {
    _kept = std::string(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_SetClipboardText(_kept.c_str());
    }
}

std::string Clipboard::GetText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText() == SDL_TRUE) {
        char* text = SDL_GetClipboardText();
        if (text != nullptr) {
            std::string copy = text;
            // SDL allocated the string, so SDL has to free it.
            SDL_free(text);
            return copy;
        }
    }
    return _kept;
}

}  // namespace eng
