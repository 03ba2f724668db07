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

    // Whether the key is held now.
    bool GetKey(KeyCode key) const { return keys_[At(key)]; }
    // Whether the key went down since the last frame. A press is an event: one let go before
    // any frame could see it held still counts.
    bool GetKeyDown(KeyCode key) const { return pressed_[At(key)]; }
    // The key is held or let go; a key that goes from up to held is pressed too.
    void SetKey(KeyCode key, bool held) {
        if (held && !keys_[At(key)]) pressed_[At(key)] = true;
        keys_[At(key)] = held;
    }
    // A press the platform saw as an event, held or already let go.
    void PressKey(KeyCode key) { pressed_[At(key)] = true; }
    // This frame's presses are spent; the scene calls it at the end of every frame.
    void EndFrame() { pressed_.fill(false); }

private:
    static std::size_t At(KeyCode key) { return static_cast<std::size_t>(key); }

    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> pressed_{};
};

}  // namespace engine
