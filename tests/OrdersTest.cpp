// The counter: guests and their orders, payment from the storage boxes, sending guests away,
// the wait after it, and the bonus guest.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "effects/MoveGoods.h"
#include "engine/Text.h"
#include "orders/Guest.h"
#include "orders/OrderManager.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestGameOptions;
using testing::TestMode;

// The stock count of every kind equals what the boxes hold of it.
void ExpectStockMatchesBoxes(const GameManager& gm) {
    // Kind 0 is left out because it marks an empty box: paying out the last fish sets the box's
    // kind back to 0. Boxes are numbered from 1, so index 0 of the box arrays is skipped too.
    for (int k = 1; k < 24; ++k) {
        int inBoxes = 0;
        for (int b = 1; b <= kBoxCount; ++b) {
            if (gm.boxFishNum[static_cast<std::size_t>(b)] == k) {
                inBoxes += gm.boxFishCnt[static_cast<std::size_t>(b)];
            }
        }
        EXPECT_EQ(gm.fish[static_cast<std::size_t>(k)], inBoxes) << "kind " << k;
    }
}

// Fixture that drives a whole game through its public state. Tests write the manager's arrays
// directly with Store and Seat, then let frames or taps act on them. One frame has already run
// when a test body begins.
class Counter : public ::testing::Test {
protected:
    explicit Counter(TestGameOptions options = TestMode()) : game(options) { game.Frames(1); }

    GameManager& gm() { return game.gm(); }
    OrderManager& orders() {
        return *game.scene().FindByName("OrderManager")->GetComponent<OrderManager>();
    }
    Guest& GuestAt(int i) {
        return *game.scene().FindByName("Guest" + std::to_string(i))->GetComponent<Guest>();
    }

    // Puts fish into a box the way collecting does.
    void Store(int box, int kind, int count) {
        // The box is overwritten while the stock is added to, so the box must be empty beforehand
        // or the stock and the boxes drift apart. Store(1, 2, 2) followed by Store(2, 2, 5) leaves
        // 7 of kind 2 in stock, split over two boxes.
        const auto b = static_cast<std::size_t>(box);
        gm().boxFishNum[b] = kind;
        gm().boxFishCnt[b] = count;
        gm().fish[static_cast<std::size_t>(kind)] += count;
        // Orders draw their kinds from this flag, so storing a kind also makes it one that later
        // guests may ask for.
        gm().fishGetSts[static_cast<std::size_t>(kind)] = true;
    }

    // A guest of `type` waits at place i with the given lines; the frames let it draw itself.
    void Seat(int i, int type, int kind1, int count1, int kind2 = 0, int count2 = 0) {
        // State 1 means a guest is waiting. The type goes into both ranGuest and orderGuestNum so
        // that the two agree. A count of 0 means the line asks for nothing, except for type 6,
        // which buys the whole stock of kind1.
        const auto s = static_cast<std::size_t>(i);
        gm().orderSts[s] = 1;
        gm().ranGuest[s] = gm().orderGuestNum[s] = type;
        gm().guestWantFishNum1[s] = kind1;
        gm().guestWantFishCnt1[s] = count1;
        gm().guestWantFishNum2[s] = kind2;
        gm().guestWantFishCnt2[s] = count2;
        game.Frames(2);
    }

    // Lets a guest arrive at place 0 right now and returns its type.
    int Arrive() {
        // The place must be free (0) and its timer at the arrival time before SetGuest is called.
        // Calling it directly needs no frame, which keeps thousands of draws quick. Any guest
        // already at place 0 is replaced.
        gm().orderSts[0] = 0;
        gm().orderCoolTime[0] = OrderManager::kArrivalSeconds;
        orders().SetGuest(0);
        return gm().ranGuest[0];
    }

    TestGame game;
};

TEST_F(Counter, GuestTypesFollowTheCaughtTiers) {
    struct Case {
        int caughtKind;  // 0: only the first tier
        std::set<int> types;
    };
    // With 6000 draws the tolerance of 0.025 is close to four standard deviations at the widest,
    // with two types at a share of 0.5 (about 0.0065 each), so a fair draw rarely fails.
    constexpr int kDraws = 6000;
    // The cases share one game and their flags add up: the third runs with both kind 5 and kind 12
    // caught. Their order therefore matters.
    for (const Case& c :
         {Case{0, {1, 6}}, Case{5, {1, 2, 3, 4, 6}}, Case{12, {1, 2, 3, 4, 5, 6}}}) {
        if (c.caughtKind != 0) gm().fishGetSts[static_cast<std::size_t>(c.caughtKind)] = true;
        game.Frames(1);
        std::map<int, int> seen;
        for (int n = 0; n < kDraws; ++n) ++seen[Arrive()];
        const double share = 1.0 / static_cast<double>(c.types.size());
        // The size is compared before the loop below, because seen[type] would insert a missing
        // type with a count of 0 and hide the gap. Equal sizes plus a fair share for each expected
        // type also rule out an unexpected type.
        EXPECT_EQ(seen.size(), c.types.size()) << c.caughtKind;
        for (int type : c.types) {
            EXPECT_NEAR(seen[type] / double{kDraws}, share, 0.025) << c.caughtKind << " " << type;
        }
    }
}

TEST_F(Counter, OrdersAskOnlyForKindsThatWereStored) {
    // With kind 2 cleared, lines that draw from the first tier must come out as kinds 1 and 3. One
    // flag each in the higher tiers leaves those lines a single possible kind, 5 or 12.
    gm().fishGetSts[2] = false;
    gm().fishGetSts[5] = true;
    gm().fishGetSts[12] = true;
    game.Frames(1);
    std::map<std::pair<int, int>, std::set<int>> kinds;  // by type and line
    for (int n = 0; n < 3000; ++n) {
        const int type = Arrive();
        kinds[{type, 1}].insert(gm().guestWantFishNum1[0]);
        kinds[{type, 2}].insert(gm().guestWantFishNum2[0]);
    }
    // The sets must match exactly, so a listed kind that never came up fails as surely as a
    // forbidden one. Kind 0 stands for no second line, as with types 2, 5 and 6.
    const std::map<std::pair<int, int>, std::set<int>> expected{
        {{1, 1}, {1, 3}}, {{1, 2}, {5}},  {{2, 1}, {5}},    {{2, 2}, {0}},
        {{3, 1}, {1, 3}}, {{3, 2}, {12}}, {{4, 1}, {5}},    {{4, 2}, {12}},
        {{5, 1}, {12}},   {{5, 2}, {0}},  {{6, 1}, {1, 3}}, {{6, 2}, {0}}};
    EXPECT_EQ(kinds, expected);
}

TEST_F(Counter, CountsGrowWithTheOpenHoles) {
    gm().fishGetSts[5] = true;
    gm().fishGetSts[12] = true;
    game.Frames(1);
    struct Line {
        int type;
        bool second;
        // Pointer to the member array that gives the lowest count for a number of open holes. The
        // width is how many different counts can follow from there: width 4 means base to base +
        // 3.
        const std::array<int, 11> GameManager::*table;
        int width;
    };
    // The number that ends a table's name does not tell which line it serves: type 2 uses its Ran2
    // table for the first line, and type 3 its Ran3 table for the second.
    const Line lines[] = {{1, false, &GameManager::guest1WantFishRan1, 4},
                          {1, true, &GameManager::guest1WantFishRan2, 3},
                          {2, false, &GameManager::guest2WantFishRan2, 3},
                          {3, false, &GameManager::guest3WantFishRan1, 4},
                          {3, true, &GameManager::guest3WantFishRan3, 2},
                          {4, false, &GameManager::guest4WantFishRan2, 3},
                          {4, true, &GameManager::guest4WnatFishRan3, 2},
                          {5, false, &GameManager::guest5WantFishRan3, 2}};
    for (int holes : {1, 3, 10}) {
        gm().holeOpenCnt = holes;
        std::map<std::pair<int, bool>, std::pair<int, int>> range;  // lowest and highest seen
        for (int n = 0; n < 3000; ++n) {
            const int type = Arrive();
            for (bool second : {false, true}) {
                const int count = second ? gm().guestWantFishCnt2[0] : gm().guestWantFishCnt1[0];
                // try_emplace leaves an existing entry alone, so the first count seen seeds both
                // ends of the range and later ones can only widen it.
                auto [it, fresh] = range.try_emplace({type, second}, count, count);
                it->second.first = std::min(it->second.first, count);
                it->second.second = std::max(it->second.second, count);
            }
        }
        for (const Line& line : lines) {
            const int base = (gm().*line.table)[static_cast<std::size_t>(holes)];
            const auto seen = range.at({line.type, line.second});
            // Both ends must really have been drawn. With 3000 arrivals over six types each line
            // gets about 500 draws, so missing one of at most four counts is very unlikely.
            EXPECT_EQ(seen.first, base) << holes << " holes, type " << line.type;
            EXPECT_EQ(seen.second, base + line.width - 1) << holes << " holes, type " << line.type;
        }
    }
}

TEST_F(Counter, ATypeOneGuestIsPaidFromTheBoxesInOrder) {
    Store(1, 2, 2);
    Store(2, 2, 5);
    Store(3, 6, 2);
    // Balances are noted before the sale and compared as differences, so the test does not depend
    // on what the game starts with.
    const mpz_class gold = gm().gold;
    const int ice = gm().ice;
    const int exp = gm().userExp;
    Seat(0, 1, 2, 3, 6, 2);
    EXPECT_EQ(GuestAt(0).RewardGoldText->text(), "7");
    game.Tap("ClickGuest0");
    // Three of kind 2 are owed: box 1 gives its 2 and is emptied, then box 2 gives 1 of its 5 and
    // keeps 4. An emptied box must lose its kind as well as its count.
    EXPECT_EQ(gm().boxFishCnt[1], 0);
    EXPECT_EQ(gm().boxFishNum[1], 0);
    EXPECT_EQ(gm().boxFishCnt[2], 4);
    EXPECT_EQ(gm().boxFishNum[3], 0);
    EXPECT_EQ(gm().gold - gold, 3 * gm().fishInfo[2][1] + 2 * gm().fishInfo[6][1]);
    EXPECT_EQ(gm().ice - ice, 1);
    EXPECT_EQ(gm().userExp - exp, 1);
    EXPECT_EQ(gm().sellFishDogamCnt[2], 3);
    EXPECT_EQ(gm().sellFishDogamCnt[6], 2);
    EXPECT_EQ(gm().guestWantFishCnt1[0], 0);
    EXPECT_EQ(gm().guestWantFishCnt2[0], 0);
    ExpectStockMatchesBoxes(gm());
    EXPECT_EQ(gm().orderSts[0], 0) << "freed the frame after the payment";
    int icons = 0;
    game.scene().ForEachObject([&](engine::GameObject& object) {
        if (object.activeInHierarchy() && object.GetComponent<MoveGoods>() != nullptr) ++icons;
    });
    EXPECT_EQ(icons, 6) << "five gold icons and one ice icon";
}

// Boxes 2 and 5 hold 4 + 5 = 9 of kind 3, and box 4 between them holds another kind that must stay
// untouched. Unlike a type 1 guest, this one gives no experience.
TEST_F(Counter, AWholeStockBuyerTakesEveryFishOfItsKind) {
    Store(2, 3, 4);
    Store(4, 1, 2);
    Store(5, 3, 5);
    const mpz_class gold = gm().gold;
    const int exp = gm().userExp;
    const int ice = gm().ice;
    Seat(1, 6, 3, 0);
    EXPECT_TRUE(GuestAt(1).AllFish->activeInHierarchy());
    EXPECT_EQ(GuestAt(1).RewardGoldText->text(), "9");
    game.Tap("ClickGuest1");
    EXPECT_EQ(gm().boxFishNum[2] + gm().boxFishNum[5], 0);
    EXPECT_EQ(gm().boxFishCnt[4], 2);
    EXPECT_EQ(gm().gold - gold, 9 * gm().fishInfo[3][1]);
    EXPECT_EQ(gm().ice - ice, 1);
    EXPECT_EQ(gm().userExp, exp);
    ExpectStockMatchesBoxes(gm());
}

// Older versions paid fish level-ups from the stock alone, so a save can hold boxes with more
// fish than the stock counts. Selling them all must not leave a negative stock, which the next
// start would refuse as a damaged save.
TEST_F(Counter, AWholeStockBuyerOfAStockBehindItsBoxesLeavesItAtZero) {
    Store(2, 3, 4);
    // The box holds 4 but the stock says 1, so plain subtraction would give -3. The gold follows
    // the 4 fish in the box, not the stock count.
    gm().fish[3] = 1;
    Seat(1, 6, 3, 0);
    const mpz_class gold = gm().gold;
    game.Tap("ClickGuest1");
    EXPECT_EQ(gm().fish[3], 0);
    EXPECT_EQ(gm().boxFishCnt[2], 0);
    EXPECT_EQ(gm().gold - gold, 4 * gm().fishInfo[3][1]);

    const mpz_class paid = gm().gold;
    game.Restart();
    game.Frames(1);
    // The same gold after the restart shows that the save was accepted and loaded.
    EXPECT_EQ(gm().gold, paid);
    EXPECT_EQ(gm().fish[3], 0);
}

TEST_F(Counter, LinesShowWhetherTheStockCoversThem) {
    const Guest& guest = GuestAt(0);
    Store(1, 2, 2);
    Seat(0, 2, 2, 3);
    EXPECT_EQ(guest.OrderFishCntText1->text(), "x3");
    // TextColor[0] marks a line the stock cannot cover and TextColor[1] one that it can. The third
    // fish arrives in a different box, so the cover is judged on the total.
    EXPECT_EQ(guest.OrderFishCntText1->color, guest.TextColor[0]);
    EXPECT_FALSE(guest.OrderFish2->activeInHierarchy());
    game.Tap("ClickGuest0");
    EXPECT_TRUE(orders().CancelPopup->activeSelf()) << "not enough: offers to send away";
    EXPECT_EQ(gm().orderSts[0], 1);
    game.Tap("CloseCancelPopup");
    EXPECT_FALSE(orders().CancelPopup->activeSelf());
    EXPECT_EQ(gm().orderSts[0], 1) << "the guest stays";

    Store(3, 2, 1);
    game.Frames(1);
    EXPECT_EQ(guest.OrderFishCntText1->color, guest.TextColor[1]);
    game.Tap("ClickGuest0");
    EXPECT_EQ(gm().fish[2], 0);
    ExpectStockMatchesBoxes(gm());

    // Lines that ask for nothing neither show nor block.
    Seat(0, 1, 1, 0, 4, 0);
    EXPECT_FALSE(guest.OrderFish1->activeInHierarchy());
    EXPECT_EQ(guest.RewardGoldText->text(), "0");
    EXPECT_EQ(guest.RewardIceText->text(), "1");
    game.Tap("ClickGuest0");
    EXPECT_EQ(gm().orderSts[0], 0);

    // A whole-stock buyer with nothing of its kind is offered the door.
    Seat(0, 6, 1, 0);
    // A count of 0 lets a type 1 guest through for free, but for type 6 it is the stock of the
    // kind that decides, and here there is none.
    EXPECT_EQ(guest.RewardGoldText->text(), "0");
    game.Tap("ClickGuest0");
    EXPECT_TRUE(orders().CancelPopup->activeSelf());
}

TEST_F(Counter, ASentAwayGuestLeavesThePlaceWaitingTenMinutes) {
    Seat(2, 2, 5, 3);
    game.Tap("ClickGuest2");
    game.Tap("OrderCancel");
    EXPECT_EQ(gm().orderSts[2], 3);
    EXPECT_FALSE(orders().CancelPopup->activeSelf());
    // The wait starts at 600 seconds and has already run for a moment, so the clock rounds down to
    // 09 : 59.
    EXPECT_EQ(orders().WaitTimeText[2]->text(), "09 : 59");
    EXPECT_TRUE(orders().WaitObj[2]->activeInHierarchy());
    EXPECT_FALSE(orders().GuestObj[2]->activeSelf());
    EXPECT_EQ(gm().guestWantFishCnt1[2], 3) << "the order is left as it was";

    // A frame lasts 1/30 second: the first leaves about 0.017 and the second passes zero. The
    // timer must then be exactly 0, because the free place uses it again to time the next arrival.
    gm().orderCoolTime[2] = 0.05f;
    game.Frames(1);
    EXPECT_EQ(gm().orderSts[2], 3);
    game.Frames(1);
    EXPECT_EQ(gm().orderSts[2], 0);
    EXPECT_EQ(gm().orderCoolTime[2], 0.0f);
    // 4.9 and then 0.2 more seconds bracket the five-second arrival time from both sides.
    game.Seconds(4.9f);
    EXPECT_EQ(gm().orderSts[2], 0);
    game.Seconds(0.2f);
    EXPECT_EQ(gm().orderSts[2], 1) << "the next guest comes five seconds later";
}

TEST_F(Counter, TheWaitCanBeSkipped) {
    gm().orderSts[1] = 3;
    gm().orderCoolTime[1] = 400.0f;
    game.Frames(1);
    // Called directly, this frees the place at once though 400 seconds were left. The next guest
    // still takes the usual five seconds.
    orders().AdsWait(1);
    EXPECT_EQ(gm().orderSts[1], 0);
    game.Seconds(5.1f);
    EXPECT_EQ(gm().orderSts[1], 1);
}

TEST(WaitClock, ReadsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* minutes;
        const char* rest;
    };
    // Fractions are dropped, not rounded: 65.5 reads 01 and 05, and one frame below 600 reads 09
    // and 59, not 10 and 00.
    for (const Case c : {Case{600.0f, "10", "00"}, Case{65.5f, "01", "05"},
                         Case{600.0f - 1.0f / 30.0f, "09", "59"}, Case{0.0f, "00", "00"}}) {
        EXPECT_EQ(OrderManager::GetMinute(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(OrderManager::GetSecond(c.seconds), c.rest) << c.seconds;
    }
}

TEST_F(Counter, TheBonusGuestBringsTenIce) {
    gm().adsGuestOn = true;
    // The flag forces type 7 in place of a random draw and is used up by that arrival, so one flag
    // brings one bonus guest.
    EXPECT_EQ(Arrive(), 7);
    EXPECT_FALSE(gm().adsGuestOn);
    EXPECT_TRUE(gm().adsGuestSpwn);
    EXPECT_TRUE(gm().redDotSts[4]);
    game.Frames(2);
    const Guest& guest = GuestAt(0);
    EXPECT_TRUE(guest.AdsFish->activeInHierarchy());
    EXPECT_TRUE(guest.AdsBoxObj->activeInHierarchy());
    EXPECT_FALSE(guest.RewardGoldObj->activeInHierarchy());

    game.Tap("ClickGuest0");
    EXPECT_TRUE(orders().AdsPopup->activeSelf());
    EXPECT_FALSE(orders().CancelPopup->activeSelf());
    game.Tap("CloseAdsPopup");
    EXPECT_FALSE(orders().AdsPopup->activeSelf());
    EXPECT_EQ(gm().orderSts[0], 1) << "closing keeps the guest waiting";
    EXPECT_FALSE(gm().adsGuestSpwn);
    // The timer is reset to 0 by closing, and the frame of the tap then adds its 1/30 second.
    // After GetAdsReward no frame runs, so there it is still exactly 0.
    EXPECT_EQ(gm().adsGuestCoolTime, 1.0f / 30.0f) << "the cool-down starts again";

    // The guest is tapped again so that the popup is open for place 0 when the reward is called
    // directly.
    game.Tap("ClickGuest0");
    const int ice = gm().ice;
    orders().GetAdsReward();
    EXPECT_EQ(gm().ice - ice, 10);
    EXPECT_EQ(gm().orderSts[0], 0);
    EXPECT_FALSE(orders().AdsPopup->activeSelf());
    EXPECT_EQ(gm().adsGuestCoolTime, 0.0f);
}

TEST_F(Counter, AfterTheTutorialAllThreePlacesAreServed) {
    game.Seconds(5.1f);
    for (int i = 0; i < 3; ++i) {
        const auto s = static_cast<std::size_t>(i);
        ASSERT_EQ(gm().orderSts[s], 1) << i;
        EXPECT_TRUE(orders().GuestObj[s]->activeInHierarchy()) << i;
        // Stock exactly what is asked for, in fresh boxes.
        const int box = 1 + 2 * i;
        const int kind1 = gm().guestWantFishNum1[s];
        // A type 6 guest has no count of its own, so three fish are stored for it. Place i uses
        // boxes 1 + 2i and 2 + 2i, so no box is filled twice.
        Store(box, kind1, gm().ranGuest[s] == 6 ? 3 : gm().guestWantFishCnt1[s]);
        if (gm().guestWantFishCnt2[s] > 0) {
            Store(box + 1, gm().guestWantFishNum2[s], gm().guestWantFishCnt2[s]);
        }
    }
    game.Frames(1);
    for (int i = 0; i < 3; ++i) {
        const mpz_class gold = gm().gold;
        game.Tap("ClickGuest" + std::to_string(i));
        EXPECT_GT(gm().gold, gold) << i;
        EXPECT_EQ(gm().orderSts[static_cast<std::size_t>(i)], 0) << i;
    }
    ExpectStockMatchesBoxes(gm());
}

// A new game: the tutorial keeps one place with one fixed order.
class TutorialCounter : public Counter {
protected:
    // Default options in place of TestMode start a new game with the tutorial running.
    TutorialCounter() : Counter(TestGameOptions{}) {}
};

TEST_F(TutorialCounter, TheFirstGuestWantsOneAnchovyAndOnlyStepFourServesIt) {
    EXPECT_EQ(gm().orderSts[0], 1);
    EXPECT_EQ(gm().ranGuest[0], 1);
    EXPECT_EQ(gm().guestWantFishNum1[0], 1);
    EXPECT_EQ(gm().guestWantFishCnt1[0], 1);
    EXPECT_EQ(gm().guestWantFishCnt2[0], 0);
    // Six seconds is longer than an arrival takes, so places 1 and 2 would have guests by now if
    // their timers ran.
    game.Seconds(6.0f);
    EXPECT_EQ(gm().orderSts[1] + gm().orderSts[2], 0);
    EXPECT_EQ(gm().orderCoolTime[1], 0.0f) << "the other places do not run yet";

    // The order can be paid before the first tap, so the refusal comes from the tutorial step and
    // not from a lack of fish.
    Store(1, 1, 1);
    game.Frames(1);
    game.Tap("ClickGuest0");
    EXPECT_EQ(gm().orderSts[0], 1) << "not this step's control";
    gm().tutorial = 4;
    game.Tap("ClickGuest0");
    EXPECT_EQ(gm().tutorial, 5);
    EXPECT_EQ(gm().fish[1], 0);
    ExpectStockMatchesBoxes(gm());
}

// Selling box 1 at the third step may sell every Anchovy; the guest must still be servable,
// since nothing can be collected again until the tutorial ends.
TEST_F(TutorialCounter, TheFirstGuestCanBeServedAfterTheFirstBoxSoldEveryAnchovy) {
    Store(2, 2, 1);  // the Smelt in box 2; the Anchovy in box 1 was sold
    gm().tutorial = 4;
    game.Frames(2);
    game.Tap("ClickGuest0");
    EXPECT_FALSE(orders().CancelPopup->activeSelf());
    EXPECT_EQ(gm().tutorial, 5);
    // Box 2 held kind 2, so its being empty shows that the guest took that fish in place of the
    // kind 1 it first asked for.
    EXPECT_EQ(gm().boxFishNum[2], 0);
    EXPECT_EQ(gm().ice, 1) << "the ice the hire of the next steps needs";
    ExpectStockMatchesBoxes(gm());
}

}  // namespace
}  // namespace icefish
