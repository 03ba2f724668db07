#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in screen pixels with the origin at the lower left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Back is the Android-style back key.
enum class KeyCode { W, S, A, D, Escape, Back, Count };

// What the player's fingers and keys do this frame; the platform writes it before each frame.
class Input {
public:
    std::vector<Touch> touches;
    // The panel that holds the pointer while it is open, set by the game: a tap outside it
    // lands on the panel itself, so nothing under it reacts. Null or unset: no such panel.
    std::function<GameObject*()> pointerOwner;

    int touchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<std::size_t>(index)); }

    bool GetKey(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
    void SetKey(KeyCode key, bool held) { keys_[static_cast<std::size_t>(key)] = held; }

private:
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keys_{};
};

}  // namespace engine
