#pragma once

#include <SDL_rect.h>

namespace platform {

// Where the game's window opens and how small it may get: the largest 9:19 portrait window that
// fits the display's usable area with room for the title bar and the frame, centred in it, and
// a least size at which the smallest texts stay legible. All in screen points.
//
// The position asked for is the frame's outer corner: X11 window managers put the frame there
// and the window below its title bar. Without a window manager the window itself goes there,
// which also lies whole on the screen.
struct WindowPlacement {
    // Room the window manager's decorations take around the window.
    static constexpr int kTitleBar = 40;
    static constexpr int kFrame = 8;
    // The least view the texts stay legible in: the canvas at 0.4 of its size, where the smallest
    // text of 20 canvas units is 8 pixels and most are 9 or more.
    static constexpr int kLegibleWidth = 288;
    static constexpr int kLegibleHeight = 608;
    // Used when the platform cannot tell the display's size.
    static constexpr int kFallbackWidth = 450;
    static constexpr int kFallbackHeight = 950;

    SDL_Rect window{};  // the position to ask for, and the size of the window's inside
    int minWidth = 0;
    int minHeight = 0;

    // The placement on a display whose usable area is `usable`. A display too small for a legible
    // window still gets a whole window on it, at the largest size that fits.
    static WindowPlacement Fit(SDL_Rect usable);
};

}  // namespace platform
