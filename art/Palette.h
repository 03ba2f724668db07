#pragma once

#include <array>

#include "engine/Math.h"

// The one palette of the game: icy blues, snow, warm shop wood and gold accents. The painted
// sprites and the scene's panels and texts take their colours from here so that they match.
namespace icefish::Palette {

using engine::Color;

// Ice and snow.
inline constexpr Color kSnow = Color::Hex(0xFFFFFF);
inline constexpr Color kSnowShade = Color::Hex(0xE3F0FA);
inline constexpr Color kFrost = Color::Hex(0xC4E6F7);
inline constexpr Color kIceLight = Color::Hex(0xDDF4FF);
inline constexpr Color kIceBlue = Color::Hex(0x8ED3F5);
inline constexpr Color kIceDeep = Color::Hex(0x3E98D8);
inline constexpr Color kWater = Color::Hex(0x17466F);
inline constexpr Color kWaterDeep = Color::Hex(0x0B2542);

// Sky.
inline constexpr Color kSkyTop = Color::Hex(0x6FC1F0);
inline constexpr Color kSkyBottom = Color::Hex(0xE2F5FF);

// The shop's wood.
inline constexpr Color kWoodLight = Color::Hex(0xE0A468);
inline constexpr Color kWood = Color::Hex(0xB8773F);
inline constexpr Color kWoodDark = Color::Hex(0x7A4824);

// Gold accents.
inline constexpr Color kGoldLight = Color::Hex(0xFFE98F);
inline constexpr Color kGold = Color::Hex(0xFFC531);
inline constexpr Color kGoldDark = Color::Hex(0xD98A06);

// Button and accent colours.
inline constexpr Color kGreen = Color::Hex(0x5CC65A);
inline constexpr Color kGreenDark = Color::Hex(0x2E8B3B);
inline constexpr Color kBlue = Color::Hex(0x3D9CEB);
inline constexpr Color kBlueDark = Color::Hex(0x2363B0);
inline constexpr Color kRed = Color::Hex(0xF2544F);
inline constexpr Color kRedDark = Color::Hex(0xB3302D);
inline constexpr Color kOrange = Color::Hex(0xFF9B3D);
inline constexpr Color kPink = Color::Hex(0xFF8DB8);
inline constexpr Color kPurple = Color::Hex(0x9A6BE2);

// Outlines and texts.
inline constexpr Color kInk = Color::Hex(0x1E3556);        // outlines of every sprite
inline constexpr Color kTextDark = Color::Hex(0x24406A);   // text on light panels
inline constexpr Color kTextLight = Color::Hex(0xFFFFFF);  // text on buttons and dark panels
inline constexpr Color kTextGold = Color::Hex(0xFFD44D);
inline constexpr Color kTextRed = Color::Hex(0xE23B3B);    // a price the player cannot pay
inline constexpr Color kTextGreen = Color::Hex(0x2E9E44);  // a price the player can pay
inline constexpr Color kDisabled = Color::Hex(0xA9B3BE);   // tint of a greyed-out button

// Panels: the light panel's face and the dim behind a popup.
inline constexpr Color kPanel = Color::Hex(0xF4FAFF);
inline constexpr Color kPanelDark = Color::Hex(0x1E3556, 0.86f);
inline constexpr Color kOverlay = Color::Hex(0x0B1A2E, 0.55f);
inline constexpr Color kShadow = Color::Hex(0x0B2542, 0.25f);

// Name colour of each fish grade: plain, better, weather fish, rainbow kinds.
inline constexpr std::array<Color, 4> kGrade = {Color::Hex(0x5B6E84), Color::Hex(0x2E9E44),
                                                Color::Hex(0x3F6FE0), Color::Hex(0xE0458F)};

// Time gauge colour of each weather; the last is the rainbow weather.
inline constexpr std::array<Color, 5> kWeatherGauge = {Color::Hex(0xFFB52E), Color::Hex(0x7FD0F7),
                                                       Color::Hex(0x9AAFC4), Color::Hex(0x6F8FD8),
                                                       Color::Hex(0xFF6FB0)};

// The bands of the rainbow, outside in.
inline constexpr std::array<Color, 6> kRainbow = {Color::Hex(0xFF5A5A), Color::Hex(0xFFA03C),
                                                  Color::Hex(0xFFE04A), Color::Hex(0x63D26B),
                                                  Color::Hex(0x4AA8FF), Color::Hex(0xA66BFF)};

constexpr Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
constexpr Color Lighten(Color c, float t) {
    return Mix(c, Color{1, 1, 1, c.a}, t);
}
constexpr Color Darken(Color c, float t) {
    return Mix(c, Color{0, 0, 0, c.a}, t);
}
constexpr Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Secondary text on the pale strips of the storage and upgrade menus.
inline constexpr Color kTextSoftOnShade = Mix(kTextDark, kSnowShade, 0.35f);

}  // namespace icefish::Palette
