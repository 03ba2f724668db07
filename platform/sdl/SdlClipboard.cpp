/*
 * Passes text to and from the desktop clipboard, calling each callback before returning; a request
 * is answered with no value when the clipboard is empty or cannot be read.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace platform {

void SdlClipboard::SetText(const std::string& text, Done done) {
    done(SDL_SetClipboardText(text.c_str()) == 0);
}

void SdlClipboard::RequestText(Reply reply) {
    if (SDL_HasClipboardText() != SDL_TRUE) {
        reply(std::nullopt);
        return;
    }
    char* text = SDL_GetClipboardText();  // an empty string on failure
    std::optional<std::string> answer;
    if (text != nullptr && text[0] != '\0') answer = std::string(text);
    SDL_free(text);
    reply(answer);
}

}  // namespace platform
