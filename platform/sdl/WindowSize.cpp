/*
 * Reads the window's size from the X server when built with ICEFISH_X11 and running on X11, and
 * falls back to SDL's figure otherwise, also when either query fails.
 */
#include "platform/sdl/WindowSize.h"

#include <SDL_video.h>

#if defined(ICEFISH_X11)
#include <SDL_syswm.h>
// Last: Xlib's macros (None, Status, Bool) would trample on what follows it.
#include <X11/Xlib.h>
#endif

namespace platform {

SDL_Point ActualWindowSize(SDL_Window* window) {
#if defined(ICEFISH_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version first and fails on an unset one, which would leave
    // only SDL's figure.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
            return {attributes.width, attributes.height};
        }
    }
#endif
    SDL_Point size{};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

}  // namespace platform
