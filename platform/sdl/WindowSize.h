#pragma once

#include <SDL_rect.h>

struct SDL_Window;

namespace platform {

// The size a window really has on the screen, in points. SDL takes a full-screen switch for
// done as soon as it has asked for it: on X11 without a window manager nobody answers, and the
// window keeps its size while SDL reports the display's. There the window system is asked; on
// other systems SDL's own size is all there is.
SDL_Point ActualWindowSize(SDL_Window* window);

}  // namespace platform
