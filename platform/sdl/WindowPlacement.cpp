#include "platform/sdl/WindowPlacement.h"

#include <algorithm>

namespace platform {

WindowPlacement WindowPlacement::Fit(SDL_Rect usable) {
    WindowPlacement placement;
    if (usable.w <= 0 || usable.h <= 0) {
        placement.window = {0, 0, kFallbackWidth, kFallbackHeight};
        placement.minWidth = kLegibleWidth;
        placement.minHeight = kLegibleHeight;
        return placement;
    }
    // The inside of the window may use what the decorations leave, never less than one point.
    const int roomWidth = std::max(1, usable.w - 2 * kFrame);
    const int roomHeight = std::max(1, usable.h - kTitleBar - kFrame);
    // Whole points in 9:19, as large as the room allows in both directions.
    int height = std::min(roomHeight, roomWidth * 19 / 9);
    int width = height * 9 / 19;
    if (width < 1) {
        width = 1;
        height = std::min(roomHeight, 2);
    }
    const int left = usable.x + (roomWidth - width) / 2;
    const int top = usable.y + (roomHeight - height) / 2;
    placement.window = {left, top, width, height};
    placement.minWidth = std::min(kLegibleWidth, width);
    placement.minHeight = std::min(kLegibleHeight, height);
    return placement;
}

}  // namespace platform
