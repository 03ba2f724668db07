#pragma once

#include <optional>

namespace engine {

enum class ScreenOrientation { Portrait, Landscape, AutoRotation };

// Facts about the screen of a scene; the platform keeps width and height current.
struct Screen {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
    };

    int width = 720;    // pixels
    int height = 1520;  // pixels
    float dpi = 96.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = kSystemSetting;
    // The latest resolution the game asked for; the platform decides what to do with it.
    std::optional<Resolution> requestedResolution;

    void SetResolution(int w, int h, bool fullScreen) { requestedResolution = {w, h, fullScreen}; }
};

}  // namespace engine
