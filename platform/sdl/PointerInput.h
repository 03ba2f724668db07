#pragma once

#include <SDL_events.h>

#include <vector>

#include "engine/Math.h"
#include "engine/PointerTap.h"

namespace engine {
class GameObject;
class Input;
class Scene;
}  // namespace engine

namespace platform {

// Turns the mouse (as one finger) and real touches into the scene's touches, and taps into
// clicks. A tap is a press and a release on the same control without dragging (engine::PointerTap
// decides the rest, as it does for the script's clicks). The Android-style back key arrives here
// too and is pressed as engine::KeyCode::Back.
class PointerInput {
public:
    // Window coordinates are scaled to output pixels, which differ on high-density screens.
    void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    // Takes one event; a tap it completes reaches the scene at once, between frames.
    void Handle(const SDL_Event& event, engine::Scene& scene);
    // Writes this frame's fingers into the input: Began the first frame a finger is seen, then
    // Moved or Stationary, and Ended once in the frame after it lifted.
    void BeginFrame(engine::Input& input);

    // Screen pixels (origin lower left) of a point in window coordinates.
    engine::Vector2 FromWindow(float x, float y) const;
    std::size_t fingersDown() const { return fingers_.size(); }

private:
    struct Finger {
        bool mouse = false;
        SDL_FingerID id = 0;
        int fingerId = 0;
        engine::Vector2 position;
        engine::Vector2 downAt;
        engine::Vector2 reported;
        bool reportedBegan = false;
        bool lifted = false;
        bool dragged = false;
        engine::PointerTap tap;
    };

    Finger* FindFinger(bool mouse, SDL_FingerID id);
    void Press(bool mouse, SDL_FingerID id, engine::Vector2 point, engine::Scene& scene);
    void Move(bool mouse, SDL_FingerID id, engine::Vector2 point);
    void Release(bool mouse, SDL_FingerID id, engine::Vector2 point, engine::Scene& scene);
    float DragSlop() const;

    std::vector<Finger> fingers_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
};

}  // namespace platform
