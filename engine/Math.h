/*
 * Plain float value types for points, colours and boxes, passed by value: the operators build new
 * values, and equality compares the floats exactly, with no tolerance for rounding.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // t is not clamped: 0 gives a, and 1.5 goes past b. From x = 2 to x = 6, t = 0.25 gives 2 + 4
    // * 0.25 = 3.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(Color a, Color b) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // From 0xRRGGBB and an alpha.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // Each mask keeps one byte, so bits above the lowest 24 have no effect. 0x2E5C8A gives 46,
        // 92 and 138 out of 255, about 0.18, 0.36 and 0.54.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    // The grey this colour takes on a switched-off control.
    constexpr Color Greyed() const {
        const float luminance = 0.299f * r + 0.587f * g + 0.114f * b;
        // Squeezes brightness into a narrower band: black becomes 90 / 255, about 0.35, and white
        // (90 + 140.25) / 255, about 0.90.
        const float grey = (90.0f + luminance * 255.0f * 0.55f) / 255.0f;
        return {grey, grey, grey, a};
    }
};

// Axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vector2 p) const {
        // Edges count as inside, so touching rectangles share their common edge; a negative size
        // contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(Rect a, Rect b) = default;
};

inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace engine
