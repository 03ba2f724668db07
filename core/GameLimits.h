#pragma once

#include <cstddef>

namespace icefish {

// The sizes that the game state, its tables and the screens share.

// Employees and the three fishing upgrades stop here; every per-level table has one entry more.
constexpr int kMaxLevel = 50;

// Storage boxes are numbered 1 to kBoxCount; the box arrays keep entry 0 as "no box".
constexpr int kBoxCount = 20;

// Employees from this number on also pay their level-ups in fish of their own kind.
constexpr int kFishPriceFrom = 13;

// Fish kinds from here on are the rainbow kinds: sold for rainbow fish, never ordered.
constexpr int kFirstRainbowKind = 19;

// The longest each saved timer runs in play, in seconds. A save's timer beyond (a hand edit, or a
// float so large that no frame's step moves it any more) is brought back within on load.
constexpr float kPlayTimeWrap = 86400.0f;      // the play time starts again from 0 here
constexpr float kBonusGuestSeconds = 300.0f;   // between two bonus guests
constexpr float kWeatherSeconds = 300.0f;      // one weather
constexpr float kSpinRefillSeconds = 3600.0f;  // until the roulette's next spin
constexpr float kOrderWaitSeconds = 600.0f;    // the longest an order place waits for a guest

// An index into the game's fixed arrays, from an int the caller has checked.
constexpr std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace icefish
