/*
 * Letterboxes the camera with a centred viewport worked out from the screen's width-to-height
 * ratio. Start fits once, and the pre-render step fits again when the screen differs from the size
 * last fitted. That step also sets the background to black on every call.
 */
#include "ui/CameraFixed.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Scene.h"

namespace icefish {

void CameraFixed::Start() {
    Fit();
}

void CameraFixed::OnPreRender() {
    // A window the player resized keeps its 9:19 view, with the bars where the shape needs them.
    const engine::Screen& screen = scene().screen;
    if (screen.width != fittedWidth_ || screen.height != fittedHeight_) Fit();
    if (engine::Camera* camera = gameObject().GetComponent<engine::Camera>()) {
        camera->backgroundColor = engine::Color::Black();
    }
}

void CameraFixed::Fit() {
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    const engine::Screen& screen = scene().screen;
    // Leaving the stored size alone here lets a later frame fit once there is a camera and a
    // usable size.
    if (camera == nullptr || screen.width <= 0 || screen.height <= 0) return;
    fittedWidth_ = screen.width;
    fittedHeight_ = screen.height;
    const float a = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // At 1920x1080 the ratio is 1.78, so width is 0.266 and height 1; at 1080x2400 it is 0.45, so
    // width is 1 and height 0.95.
    const float width = std::min((9.0f / 19.0f) / a, 1.0f);
    const float height = std::min((19.0f / 9.0f) / (1.0f / a), 1.0f);
    camera->viewport = {(1.0f - width) / 2.0f, (1.0f - height) / 2.0f, width, height};
}

void CameraFixed::SetResolution() {
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    engine::Screen& screen = scene().screen;
    if (camera == nullptr || screen.width <= 0 || screen.height <= 0) return;
    const int w = screen.width;
    const int h = screen.height;
    // A 1080x1920 screen asks for 720x1280; the viewport below uses the size read before this
    // request.
    screen.SetResolution(
        720, static_cast<int>(static_cast<float>(h) / static_cast<float>(w) * 720.0f), true);
    const float a = static_cast<float>(w) / static_cast<float>(h);
    if (a > 0.5625f) {
        const float width = 0.5625f / a;
        camera->viewport = {(1.0f - width) / 2.0f, 0.0f, width, 1.0f};
    } else {
        const float height = a / 0.5625f;
        camera->viewport = {0.0f, (1.0f - height) / 2.0f, 1.0f, height};
    }
}

}  // namespace icefish
