/*
 * Follows the mouse button and real touches from press to lift in one list of fingers. Handle
 * turns each event's position into output pixels with y upwards and passes it to Press, Move or
 * Release, which feed the scene's taps at once. BeginFrame reports the same list once a frame as
 * touches with phases. Release only marks a finger as lifted; BeginFrame erases it after reporting
 * it as Ended. SetSizes has to come before the events, since touch positions are multiplied by the
 * output size, which starts at 0.
 */
#include "platform/sdl/PointerInput.h"

#include <SDL_touch.h>

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Scene.h"

namespace platform {

using engine::Vector2;

void PointerInput::SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    // A window 800 wide on an output of 1600 gives a scale of 2; a window without size keeps 1
    // instead of dividing by zero.
    scaleX_ =
        windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight)
                               : 1.0f;
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
}

Vector2 PointerInput::FromWindow(float x, float y) const {
    // Window y runs down and screen y runs up: at output height 1200 and scale 2, window y 100
    // becomes 1200 - 200 = 1000.
    return {x * scaleX_, static_cast<float>(outputHeight_) - y * scaleY_};
}

float PointerInput::DragSlop() const {
    // Two hundredths of the height, so 21.6 pixels at 1080; below a height of 300 the floor of 6
    // takes over.
    return std::max(6.0f, static_cast<float>(outputHeight_) * 0.02f);
}

void PointerInput::Handle(const SDL_Event& event, engine::Scene& scene) {
    const auto fromTouch = [this](const SDL_TouchFingerEvent& finger) {
        // SDL gives touch positions as fractions of the window, so they take the output size
        // directly and not the window scale.
        return Vector2{finger.x * static_cast<float>(outputWidth_),
                       (1.0f - finger.y) * static_cast<float>(outputHeight_)};
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports a touch as a mouse click; the touch itself already counts.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return;
            }
            const Vector2 point =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                Press(true, 0, point, scene);
            } else {
                Release(true, 0, point, scene);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            // Motion made up from a touch would otherwise move the mouse's finger too. Real motion
            // with no button held finds no finger in Move and is dropped.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Move(
                true, 0,
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return;
        case SDL_FINGERDOWN:
            Press(false, event.tfinger.fingerId, fromTouch(event.tfinger), scene);
            return;
        case SDL_FINGERMOTION:
            Move(false, event.tfinger.fingerId, fromTouch(event.tfinger));
            return;
        case SDL_FINGERUP:
            Release(false, event.tfinger.fingerId, fromTouch(event.tfinger), scene);
            return;
        case SDL_KEYDOWN:
            // Repeats are skipped, so holding the key down counts as one press.
            if (event.key.keysym.sym == SDLK_AC_BACK && event.key.repeat == 0) {
                scene.input.PressKey(engine::KeyCode::Back);
            }
            return;
        default:
            return;
    }
}

PointerInput::Finger* PointerInput::FindFinger(bool mouse, SDL_FingerID id) {
    for (Finger& finger : fingers_) {
        // Lifted fingers are passed over, so a new press with the same id gets an entry of its own
        // while the old one still waits to be reported as Ended.
        if (!finger.lifted && finger.mouse == mouse && (mouse || finger.id == id)) return &finger;
    }
    return nullptr;
}

void PointerInput::Press(bool mouse, SDL_FingerID id, Vector2 point, engine::Scene& scene) {
    if (FindFinger(mouse, id) != nullptr) return;
    Finger finger;
    finger.mouse = mouse;
    finger.id = id;
    // The lowest number no finger holds: the mouse alone is finger 0.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& other) { return other.fingerId == finger.fingerId; })) {
        // With 0 and 2 taken the new finger becomes 1. A lifted finger keeps its number until
        // BeginFrame has erased it.
        ++finger.fingerId;
    }
    finger.position = finger.downAt = finger.reported = point;
    finger.tap.Press(scene, point);
    fingers_.push_back(finger);
}

void PointerInput::Move(bool mouse, SDL_FingerID id, Vector2 point) {
    Finger* finger = FindFinger(mouse, id);
    if (finger == nullptr) return;
    finger->position = point;
    // Measured from where the finger went down, not from its last position, and the mark is never
    // taken back: a slide that returns to its start is still a drag.
    const Vector2 moved = point - finger->downAt;
    if (std::hypot(moved.x, moved.y) > DragSlop()) finger->dragged = true;
}

void PointerInput::Release(bool mouse, SDL_FingerID id, Vector2 point, engine::Scene& scene) {
    Finger* finger = FindFinger(mouse, id);
    if (finger == nullptr) return;
    // The lifting point counts towards the drag even if no motion event came before it. This must
    // precede setting `lifted`, or FindFinger would no longer find the finger.
    Move(mouse, id, point);
    finger->lifted = true;
    if (finger->dragged) return;  // a slide of the view, not a tap

    finger->tap.Release(scene, point);
}

void PointerInput::BeginFrame(engine::Input& input) {
    input.touches.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& finger = *it;
        engine::Touch touch;
        touch.fingerId = finger.fingerId;
        touch.position = finger.position;
        // Tested before `lifted`, so a press and lift between two frames still shows as Began in
        // this frame and Ended in the next.
        if (!finger.reportedBegan) {
            touch.phase = engine::TouchPhase::Began;
            finger.reportedBegan = true;
        } else if (finger.lifted) {
            touch.phase = engine::TouchPhase::Ended;
        } else if (finger.position == finger.reported) {
            touch.phase = engine::TouchPhase::Stationary;
        } else {
            touch.phase = engine::TouchPhase::Moved;
        }
        finger.reported = finger.position;
        input.touches.push_back(touch);
        if (touch.phase == engine::TouchPhase::Ended) {
            it = fingers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
