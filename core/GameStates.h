#pragma once

#include <cstddef>

namespace icefish {

// The states that the game's int fields hold, by name. The numbers are the save file's and
// never change; the fields stay ints, so a saved value reads as it always did.

// A hole (holeSts): not yet offered, offered for sale with its price shown, or open.
enum HoleState : int { kHoleHidden = 0, kHoleOffered = 1, kHoleOpen = 2 };

// An order slot (orderSts): empty and counting down to its next guest, a guest waiting to be
// served, just served, or waiting after a cancel.
enum OrderState : int { kOrderEmpty = 0, kOrderWaiting = 1, kOrderServed = 2, kOrderCancelled = 3 };

// An attendance day (AttendSts): still locked, claimable, claimed with its bonus claim still
// open, or finished.
enum AttendState : int { kDayLocked = 0, kDayClaimable = 1, kDayBonusOpen = 2, kDayDone = 3 };

// The guest types (ranGuest, orderGuestNum) that are more than an order: 1 to 5 order one or
// two kinds, the whole-stock buyer takes whatever the boxes hold, the bonus guest brings a gift.
enum GuestType : int { kWholeStockGuest = 6, kBonusGuest = 7 };

// The notice slots of the bottom menus (redDotSts).
enum NoticeSlot : std::size_t {
    kNoticeStaff = 0,
    kNoticeUpgrades = 1,
    kNoticeBook = 2,
    kNoticeShop = 3,
    kNoticeStorage = 4,
};

// The weather (curWeatherNum) that the rainbow bonus brings; 0 to 3 are the ordinary ones.
inline constexpr int kRainbowWeather = 4;

}  // namespace icefish
