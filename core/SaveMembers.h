#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameLimits.h"

// The members of the save file, once: the record's fields, the file's writer and reader, the
// load's checks and the copies to and from GameManager are all made from this list, so a member
// cannot be written but not read, or read but not copied.
//
// One entry per member, in the file's order:
//   X(name, kind, length, range, newGame)
// - name: the member in the file, the PlayerData field and the GameManager field alike;
// - kind: its type (SaveKind); gold is decimal text in the file and a big integer in the game;
// - length: the entries of a fixed list, or the most entries or characters of an open list or
//   a text; 1 for a single value;
// - range: the values an int may hold (SaveRange), checked on load because most of them index
//   the game's tables;
// - newGame: the member's value in a new game, the only place it is written: GameManager's field
//   starts from it and the start step sets it again from here (kNewGame). The lists that are
//   balance tables (emplRainboxPer, emplDoublePer) are empty here; the start step builds them.
//
// Adding a member: one entry here, and the field of the same name in GameManager, initialised
// from kNewGame.
#define ICEFISH_SAVE_MEMBERS(X)                             \
    X(playStep1, Bool, 1, kNoRange, false)                  \
    X(playStep2, Bool, 1, kNoRange, false)                  \
    X(playStep3, Bool, 1, kNoRange, false)                  \
    X(playStep4, Bool, 1, kNoRange, false)                  \
    X(playTime, Float, 1, kNoRange, 0.0f)                   \
    X(emplLevel, Ints, 18, kLevel, kNewEmplLevel)           \
    X(emplBaitCnt, Ints, 18, kCount, {})                    \
    X(emplRainboxPer, Ints, 51, kAnyInt, {})                \
    X(emplDoublePer, Ints, 51, kAnyInt, {})                 \
    X(holeSts, Ints, 10, kHoleState, kNewHoleSts)           \
    X(holeOpenCnt, Int, 1, kOpenHoles, 1)                   \
    X(holeGetFishCnt1, Ints, 24, kPile, kNewHole0Fish)      \
    X(holeGetFishCnt2, Ints, 24, kPile, {})                 \
    X(holeGetFishCnt3, Ints, 24, kPile, {})                 \
    X(holeGetFishCnt4, Ints, 24, kPile, {})                 \
    X(holeGetFishCnt5, Ints, 24, kPile, {})                 \
    X(holeGetFishCnt6, Ints, 24, kPile, {})                 \
    X(holeGetFishCnt7, Ints, 24, kPile, {})                 \
    X(holeGetFishCnt8, Ints, 24, kPile, {})                 \
    X(holeGetFishCnt9, Ints, 24, kPile, {})                 \
    X(holeGetFishCnt10, Ints, 24, kPile, {})                \
    X(holeFishCnt, Ints, 10, kPile, kNewHoleFishCnt)        \
    X(holeEmpl, Ints, 10, kEmployee, kNewHoleEmpl)          \
    X(fishingRainbowLevel, Int, 1, kLevel, 1)               \
    X(fishingBaitLevel, Int, 1, kLevel, 1)                  \
    X(fishingDoubleLevel, Int, 1, kLevel, 1)                \
    X(boxFishNum, Ints, 21, kFishKind, {})                  \
    X(boxFishCnt, Ints, 21, kCount, {})                     \
    X(boxFishSts, Bools, 21, kNoRange, kNewBoxFishSts)      \
    X(boxOpenPrice, Ints, 21, kCount, kNewBoxOpenPrice)     \
    X(boxFishMaxCnt, Int, 1, kCount, 5)                     \
    X(boxUpgradePrice, Int, 1, kCount, 5)                   \
    X(boxOpenAdsSts, Bool, 1, kNoRange, false)              \
    X(guestWantFishNum1, Ints, 3, kFishKind, {})            \
    X(guestWantFishNum2, Ints, 3, kFishKind, {})            \
    X(guestWantFishCnt1, Ints, 3, kCount, {})               \
    X(guestWantFishCnt2, Ints, 3, kCount, {})               \
    X(ranGuest, Ints, 3, kGuest, {})                        \
    X(orderGuestNum, Ints, 3, kGuest, {})                   \
    X(orderSts, Ints, 3, kOrderState, {})                   \
    X(orderCoolTime, Floats, 3, kNoRange, kNewOrderCool)    \
    X(gold, Gold, kMaxGoldDigits, kNoRange, "0")            \
    X(dia, Int, 1, kCount, 0)                               \
    X(ice, Int, 1, kCount, 0)                               \
    X(rainbowFish, Int, 1, kCount, 0)                       \
    X(fish, Ints, 24, kStock, {})                           \
    X(getFish, Bools, 24, kNoRange, kNewGetFish)            \
    X(sellFishDogamCnt, Ints, 24, kCount, {})               \
    X(sellFishDogamLevel, Ints, 24, kCount, {})             \
    X(fishDogamLevel, IntList, kMaxListLength, kAnyInt, {}) \
    X(fishGetSts, Bools, 24, kNoRange, kNewFishGetSts)      \
    X(adsGuestCoolTime, Float, 1, kNoRange, 0.0f)           \
    X(adsGuestOn, Bool, 1, kNoRange, false)                 \
    X(adsGuestSpwn, Bool, 1, kNoRange, false)               \
    X(curWeatherNum, Int, 1, kWeather, 0)                   \
    X(nextWeatherNum1, Int, 1, kWeather, 1)                 \
    X(nextWeatherNum2, Int, 1, kWeather, 3)                 \
    X(nextWeatherNum3, Int, 1, kWeather, 0)                 \
    X(curWeatherTime, Float, 1, kNoRange, 300.0f)           \
    X(userLevel, Int, 1, kCount, 1)                         \
    X(userExp, Int, 1, kCount, 0)                           \
    X(userExpMax, Int, 1, kPositive, 5)                     \
    X(userExpPer, Int, 1, kCount, 5)                        \
    X(rouletteTime, Float, 1, kNoRange, 3600.0f)            \
    X(rouletteAdsCnt, Int, 1, kCount, 5)                    \
    X(rouletteGetCnt, Int, 1, kCount, 2)                    \
    X(NowConnectTime, Text, kMaxText, kNoRange, "")         \
    X(AttendSts, Ints, 7, kAttendState, {})                 \
    X(attendDay, Int, 1, kAttendDay, 0)                     \
    X(lastAttendDay, Text, kMaxText, kNoRange, "")          \
    X(tutorial, Int, 1, kTutorialStep, 0)                   \
    X(toturialEnd, Bool, 1, kNoRange, false)

namespace icefish {

// The types of the save's members as the file holds them.
enum class SaveKind { Bool, Int, Float, Text, Gold, Ints, Bools, Floats, IntList };

// The values an int member may hold, both ends included.
struct SaveRange {
    int lo = INT_MIN;
    int hi = INT_MAX;
    constexpr bool operator==(const SaveRange&) const = default;
};

// Limits that the writer and the reader share, so that whatever the game can reach is saved in
// a form that loads again.
inline constexpr std::size_t kMaxText = 4096;
inline constexpr std::size_t kMaxListLength = 4096;
// Far beyond anything play makes; a save clamps a larger amount to this many nines.
inline constexpr std::size_t kMaxGoldDigits = 8192;

inline constexpr SaveRange kNoRange{};
inline constexpr SaveRange kAnyInt{};
inline constexpr SaveRange kCount{0, INT_MAX};
inline constexpr SaveRange kPositive{1, INT_MAX};
// A stock may run below zero on devices whose level-up takes fish without emptying boxes; the
// load counts such a stock again from the boxes.
inline constexpr SaveRange kStock{};
inline constexpr SaveRange kLevel{0, kMaxLevel};
inline constexpr SaveRange kPile{0, 30};
inline constexpr SaveRange kHoleState{0, 2};
inline constexpr SaveRange kOpenHoles{1, 10};
inline constexpr SaveRange kEmployee{0, 17};
inline constexpr SaveRange kFishKind{0, 23};
inline constexpr SaveRange kGuest{0, 7};
inline constexpr SaveRange kOrderState{0, 3};
inline constexpr SaveRange kWeather{0, 4};
inline constexpr SaveRange kAttendState{0, 3};
inline constexpr SaveRange kAttendDay{0, 6};
inline constexpr SaveRange kTutorialStep{0, 11};

// New-game values of the lists that do not start empty: hole 0 open and worked by employee 1
// with an Anchovy and a Smelt waiting, hole 1 offered for sale, employees 1 and 17 hired, boxes 1
// to 7 open, kinds 0 to 3 marked stored once, kinds 1 and 2 caught once, the first guest in 5 s.
inline constexpr std::array<int, 18> kNewEmplLevel{0, 1, 0, 0, 0, 0, 0, 0, 0,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 1};
inline constexpr std::array<int, 10> kNewHoleSts{2, 1};
inline constexpr std::array<int, 24> kNewHole0Fish{0, 1, 1};
inline constexpr std::array<int, 10> kNewHoleFishCnt{2};
inline constexpr std::array<int, 10> kNewHoleEmpl{1};
inline constexpr std::array<bool, 21> kNewBoxFishSts{true, true, true, true,
                                                     true, true, true, true};
// Boxes 1 to 7 are open; box 8 costs 10 gems and each one after 20 more.
inline constexpr std::array<int, 21> kNewBoxOpenPrice = [] {
    std::array<int, 21> price{};
    for (int box = 8; box <= kBoxCount; ++box)
        price[static_cast<std::size_t>(box)] = 10 + 20 * (box - 8);
    return price;
}();
inline constexpr std::array<float, 3> kNewOrderCool{5.0f};
inline constexpr std::array<bool, 24> kNewGetFish{false, true, true};
inline constexpr std::array<bool, 24> kNewFishGetSts{true, true, true, true};

// Each member's range by its name, for the arithmetic that keeps the game's counts within what
// the load accepts (AddWithin); kNoRange for the members that are not ints.
struct SaveRangeOf {
#define ICEFISH_RANGE_OF(name, kind, length, range, newGame) \
    static constexpr SaveRange name = range;
    ICEFISH_SAVE_MEMBERS(ICEFISH_RANGE_OF)
#undef ICEFISH_RANGE_OF
};

// The field type of a member of each kind, in the order of SaveKind; N is the member's length.
template <SaveKind K, std::size_t N>
using SaveField =
    std::tuple_element_t<static_cast<std::size_t>(K),
                         std::tuple<bool, int, float, std::string, std::string, std::array<int, N>,
                                    std::array<bool, N>, std::array<float, N>, std::vector<int>>>;

// What the load checks of one member besides its kind.
struct SaveLimits {
    std::size_t length;
    SaveRange range;
};

}  // namespace icefish
