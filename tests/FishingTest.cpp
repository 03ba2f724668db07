// The holes: their lock, bait and fishing cycle, the catch draw, the collection of a pile into
// the storage boxes, the hole popup, and the tutorial steps they own.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "engine/Button.h"
#include "engine/Controls.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "fishing/Fish.h"
#include "fishing/FishPoint.h"
#include "fishing/HolePopup.h"
#include "tests/TestGame.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestMode;

// Builds the object name from the index, so n runs from 0 to 9. The result is dereferenced
// unchecked: the object has to carry a FishPoint. Tests that restart the game look the hole up
// again afterwards instead of keeping this reference.
FishPoint& Hole(TestGame& game, int n) {
    return *game.Object("World/Hole" + std::to_string(n)).GetComponent<FishPoint>();
}

// Reads the text of the message box without asking whether the box is shown. In a game where
// nothing has been reported yet it is "", which the collection tests use as proof that no message
// was raised.
std::string Message() {
    return PopupManager::Instance()->messageBox->MsgText->text();
}

bool Shown(TestGame& game, const std::string& path) {
    return game.Object(path).activeInHierarchy();
}

// Queues each value as a draw of its own, in the order the code under test will ask for them.
// Tests then check scriptDone(), so a draw that was expected but not made shows up as well as a
// wrong result.
void Script(TestGame& game, const std::vector<int>& values) {
    for (const int value : values) game.scene().random.Script({value});
}

// Gives hole n an employee and a pile of these kinds (slot order follows kind order).
void SetPile(TestGame& game, int n, int employee, const std::vector<int>& kinds) {
    // Writes straight into the game state, past the rules of play: the pile may be larger than the
    // employee's box, and the bait is left as it was. The hole's own emplNum is not set here
    // either, so tests that staff another hole than 0 assign it right after this call.
    GameManager& gm = game.gm();
    FishPoint& hole = Hole(game, n);
    gm.holeSts[static_cast<std::size_t>(n)] = 2;
    gm.holeEmpl[static_cast<std::size_t>(n)] = employee;
    // This has to be a reference: the lines below clear and refill the manager's own counts, not a
    // copy. Kinds {1, 1, 2, 2, 3} become 2, 2 and 1 at indices 1, 2 and 3, with a total of 5.
    auto& perKind = gm.HoleGetFishCnt(n);
    perKind = {};
    for (const int kind : kinds) perKind[static_cast<std::size_t>(kind)] += 1;
    gm.holeFishCnt[static_cast<std::size_t>(n)] = static_cast<int>(kinds.size());
    // Comes last, because the pile is laid out from the finished counts; the total and the counts
    // per kind must already agree.
    hole.InitHole(perKind);
}

// Open boxes 1..open, filled as given (kind, count) from box 1 on; the rest empty.
void SetBoxes(GameManager& gm, int open, const std::vector<std::pair<int, int>>& contents) {
    // Stock and boxes are two records of the same fish, so both are wiped together before they are
    // filled again.
    gm.boxFishNum = {};
    gm.boxFishCnt = {};
    gm.fish = {};
    // Index 0 is marked open whatever the argument, even for open = 0, but it holds no fish:
    // contents start at index 1. The cast means open must not be negative.
    for (std::size_t b = 0; b < gm.boxFishSts.size(); ++b)
        gm.boxFishSts[b] = b <= std::size_t(open);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        gm.boxFishNum[i + 1] = contents[i].first;
        gm.boxFishCnt[i + 1] = contents[i].second;
        // Keeps the stock per kind equal to the sum over the boxes. With {{5, 5}, {0, 0}, {2, 2}}
        // the stock is five of kind 5 and two of kind 2; the {0, 0} entry leaves box 2 empty and
        // adds nothing.
        gm.fish[static_cast<std::size_t>(contents[i].first)] += contents[i].second;
    }
}

// Recounts a kind from the boxes, so tests can compare it with gm.fish, which is kept separately.
// Box 0 is skipped, and closed boxes are counted like open ones.
int StoredInBoxes(const GameManager& gm, int kind) {
    int total = 0;
    for (std::size_t b = 1; b < gm.boxFishNum.size(); ++b) {
        if (gm.boxFishNum[b] == kind) total += gm.boxFishCnt[b];
    }
    return total;
}

TEST(Holes, NewGameShowsTheOpeningPosition) {
    TestGame game;
    game.Frames(2);
    GameManager& gm = game.gm();
    EXPECT_TRUE(Shown(game, "World/Hole0/Empl"));
    EXPECT_EQ(Hole(game, 0).EmplImage->sprite, gm.emplSprite[1]);
    EXPECT_TRUE(Shown(game, "World/Hole0/BaitCharge"));
    EXPECT_FALSE(Shown(game, "World/Hole0/Fishing"));
    EXPECT_EQ(Hole(game, 0).FishCntText->text(), "2/5");
    EXPECT_EQ(Hole(game, 0).BaitCntText->text(), "0/5");
    // Slot 0 is the bottom of the pile. The pointers are asserted before use because a slot
    // without a fish would otherwise end the whole test run instead of this one test.
    const Fish* bottom = Hole(game, 0).fishes[0].get();
    const Fish* top = Hole(game, 0).fishes[1].get();
    ASSERT_TRUE(bottom != nullptr && top != nullptr);
    EXPECT_EQ(bottom->fishNum, 1);
    EXPECT_EQ(top->fishNum, 2);

    EXPECT_TRUE(Shown(game, "World/Hole1/Lock"));
    EXPECT_EQ(Hole(game, 1).OpenPriceText->text(), "1");
    EXPECT_FALSE(Shown(game, "World/Hole1/Empl"));
    EXPECT_FALSE(Shown(game, "World/Hole1/NotEmpl"));
    // One hole at a time is on offer: hole 1 shows its lock and price, and those after it stay
    // hidden until it is bought.
    for (int n = 2; n < 10; ++n) EXPECT_FALSE(Shown(game, "World/Hole" + std::to_string(n))) << n;

    // The bait takes ten seconds to come, then the employee fishes.
    game.Seconds(10.1f);
    // The recharge brings the full set of five in one go, not one by one.
    EXPECT_EQ(gm.emplBaitCnt[1], 5);
    EXPECT_TRUE(Shown(game, "World/Hole0/Fishing"));
    EXPECT_FALSE(Shown(game, "World/Hole0/BaitCharge"));
}

TEST(Holes, OpenWithExactGoldThenOfferTheNext) {
    TestGame game;
    game.Frames(2);
    GameManager& gm = game.gm();
    // Ends the tutorial by hand; while it runs, holes can be bought at one particular step, which
    // the tutorial tests cover.
    gm.toturialEnd = true;
    game.Tap("OpenHole1");
    EXPECT_EQ(Message(), messages::kShortage);
    // A hole state of 1 is on offer and locked, 2 is open. The refused purchase has to leave it at
    // 1.
    EXPECT_EQ(gm.holeSts[1], 1);

    gm.gold = 1;
    game.Tap("OpenHole1");
    EXPECT_EQ(gm.gold, 0);
    EXPECT_EQ(gm.holeSts[1], 2);
    EXPECT_EQ(gm.holeOpenCnt, 2);
    // Buying hole 1 moves hole 2 on to the offered state within the same tap, before another frame
    // has run. The lock and the empty place are checked two frames later.
    EXPECT_EQ(gm.holeSts[2], 1);
    EXPECT_TRUE(Shown(game, "World/Hole2"));
    game.Frames(2);
    EXPECT_TRUE(Shown(game, "World/Hole2/Lock"));
    EXPECT_TRUE(Shown(game, "World/Hole1/NotEmpl"));
    EXPECT_EQ(Hole(game, 1).FishCntText->text(), "");

    // An open hole cannot be bought again.
    gm.gold = 100;
    // Calls the method directly, so that the refusal is shown to lie in OpenHole itself and not in
    // a button that is hidden or out of reach.
    Hole(game, 1).OpenHole();
    EXPECT_EQ(gm.gold, 100);
    EXPECT_EQ(gm.holeOpenCnt, 2);
}

TEST(Holes, TheLastHoleStaysShownWithNothingAfterIt) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    // With every hole open, hole 9 has no successor to offer. The frames that follow must cope
    // with that and leave its state at 2.
    gm.holeSts.fill(2);
    game.Frames(2);
    for (int n = 0; n < 10; ++n) EXPECT_TRUE(Shown(game, "World/Hole" + std::to_string(n))) << n;
    EXPECT_EQ(gm.holeSts[9], 2);
}

TEST(Holes, AFullBoxFreezesTheCycleUntilCollected) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    FishPoint& hole = Hole(game, 0);
    SetPile(game, 0, 1, {1, 1, 2, 2, 3});  // box size 5 at level 1
    gm.emplBaitCnt[1] = 3;
    // A value in the middle of the 6 s cycle: had the frames advanced the timer or reset it, the
    // comparison below would tell either way.
    hole.fishTime = 2.5f;
    game.Frames(3);
    EXPECT_EQ(hole.FishingCoolText->text(), "");
    EXPECT_FLOAT_EQ(hole.FishingCoolBar->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(hole.fishTime, 2.5f);

    game.Tap("GetFish0");
    EXPECT_EQ(gm.holeFishCnt[0], 0);
    // Collecting makes room, and the cycle resumes from 2.5 s instead of starting over. The text
    // shows the time elapsed; the time left would read about 3.5.
    EXPECT_GT(hole.fishTime, 2.5f);
    EXPECT_EQ(hole.FishingCoolText->text(), "2.5");
}

TEST(Holes, TheLastBaitStillCatchesThenTheBaitRecharges) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    FishPoint& hole = Hole(game, 0);
    SetPile(game, 0, 1, {});
    gm.emplBaitCnt[1] = 1;
    // A hundredth of a second short of the 6 s cycle, so the single frame below completes it.
    hole.fishTime = 6.0f - 0.01f;
    game.Frames(1);
    EXPECT_EQ(gm.holeFishCnt[0], 1);
    EXPECT_EQ(gm.emplBaitCnt[1], 0);
    EXPECT_FLOAT_EQ(hole.fishTime, 0.0f);
    // The catch and the last bait fall in one frame; the switch from the fishing gauge to the
    // recharge gauge is looked for a frame later.
    game.Frames(1);
    EXPECT_TRUE(Shown(game, "World/Hole0/BaitCharge"));
    EXPECT_FALSE(Shown(game, "World/Hole0/Fishing"));
}

TEST(Holes, RainbowWeatherHalvesBothTimersAndDoublesTheRainbowChance) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    FishPoint& hole = Hole(game, 0);
    SetPile(game, 0, 1, {});
    gm.fishingRainbowLevel = 50;
    const int chance = gm.rainbowFishGetPer[50];
    // A chance of zero would stay zero when doubled, and the draws below could not tell the two
    // weathers apart.
    ASSERT_GT(chance, 0);

    // Weather 0: a cycle of 6 s past 3.5 s goes on; the rainbow draw at the chance itself wins.
    gm.emplBaitCnt[1] = 5;
    hole.fishTime = 3.5f;
    hole.Fishing();
    EXPECT_EQ(gm.holeFishCnt[0], 0);

    // Weather 4: the same elapsed time is past the halved 3 s, so the cycle ends at once.
    gm.curWeatherNum = 4;
    const int rainbow = gm.rainbowFish;
    // The draw wins when it is at or below the chance, so 2 * chance is the highest winning value.
    // The closing 10000 is a double draw that loses.
    Script(game, {2 * chance, 5000, 2, 10000});  // rainbow, grade, kind, double
    hole.Fishing();
    EXPECT_TRUE(game.scene().random.scriptDone());
    EXPECT_EQ(gm.rainbowFish, rainbow + 1);
    EXPECT_EQ(gm.holeFishCnt[0], 1);
    EXPECT_EQ(gm.emplBaitCnt[1], 4);

    // One above the doubled chance: a fish is still drawn, but the rainbow count must not move.
    // The elapsed time is set again because the catch before it put it back to zero.
    Script(game, {2 * chance + 1, 5000, 2, 10000});
    hole.fishTime = 3.0f;
    hole.Fishing();
    EXPECT_EQ(gm.rainbowFish, rainbow + 1);

    // The bait recharge of 10 s takes 5.
    gm.emplBaitCnt[1] = 0;
    // The frame's own time step carries 4.99 s past the halved 5 s, and the timer then starts from
    // zero for the next recharge.
    hole.baitTime = 4.99f;
    hole.ChargeBait();
    EXPECT_EQ(gm.emplBaitCnt[1], 5);
    EXPECT_FLOAT_EQ(hole.baitTime, 0.0f);
}

struct DrawCase {
    const char* what;
    int employee;
    int weather;
    std::vector<int> draws;  // grade draw, then the kind draw, then the double draw
    // The kind expected, used as an index into the pile counts and the collection flags.
    int kind;
};

TEST(Catch, DrawsTheKindWithThresholdsComparedOneByOne) {
    // The rows sit on both sides of the limits. For employee 13, grade draw 50 is the top fish, 51
    // and 500 a weather fish, 2000 grade 1 and 2001 grade 0. For employee 5 in weather 0, kind
    // draw 3400 still gives slot 0 and 3401 gives slot 1. The top fish row has two values instead
    // of three, since no kind is drawn there.
    const std::vector<DrawCase> cases{
        {"employee 1, grade 1 at the threshold", 1, 0, {1000, 5, 10000}, 5},
        {"employee 1, grade 0 above it", 1, 0, {1001, 3, 10000}, 3},
        {"employee 2 catches 6..8", 2, 0, {1, 8, 10000}, 8},
        {"employee 5, grade 1 from 4..8", 5, 0, {201, 4, 10000}, 4},
        {"employee 5, weather fish slot 0", 5, 0, {200, 3400, 10000}, 11},
        {"employee 5, weather fish slot 1", 5, 0, {1, 3401, 10000}, 12},
        {"employee 5, weather fish slot 2", 5, 0, {1, 10000, 10000}, 13},
        {"employee 5, other weather weights", 5, 1, {1, 4400, 10000}, 11},
        {"employee 13, top fish", 13, 0, {50, 10000}, 19},
        {"employee 13, weather fish slot 2", 13, 1, {51, 7001, 10000}, 13},
        {"employee 13, weather fish slot 3", 13, 1, {500, 8501, 10000}, 15},
        {"employee 13, grade 1", 13, 0, {2000, 7, 10000}, 7},
        {"employee 13, grade 0", 13, 0, {2001, 1, 10000}, 1},
    };
    for (const DrawCase& c : cases) {
        // A game for each row, so that pile, collection flags and leftover draws of one row cannot
        // reach the next.
        TestGame game(TestMode());
        game.Frames(2);
        GameManager& gm = game.gm();
        gm.emplLevel[static_cast<std::size_t>(c.employee)] = 1;
        gm.curWeatherNum = c.weather;
        SetPile(game, 1, c.employee, {});
        // SetPile fills the manager's record; the hole keeps its own number of the employee, which
        // has to match.
        Hole(game, 1).emplNum = c.employee;
        Script(game, c.draws);
        Hole(game, 1).SpwnFish();
        EXPECT_TRUE(game.scene().random.scriptDone()) << c.what;
        EXPECT_EQ(gm.holeFishCnt[1], 1) << c.what;
        EXPECT_EQ(gm.holeGetFishCnt2[static_cast<std::size_t>(c.kind)], 1) << c.what;
        EXPECT_TRUE(gm.getFish[static_cast<std::size_t>(c.kind)]) << c.what;
    }
}

TEST(Catch, DoubleCatchNeedsRoomForTwo) {
    // In weather 4 the chance of 490 doubles, so 980 still wins. With 3 fish in a box of 5 there
    // is room for exactly two. With 4 there is room for one, and the double draw is not made at
    // all, hence a list of two values.
    struct Case {
        int weather;
        int pile;
        std::vector<int> draws;
        int added;
    };
    // Employee 1 at level 1 has a box of 5; the double chance at level 50 is 490.
    for (const Case& c :
         {Case{0, 0, {5000, 2, 490}, 2}, Case{0, 0, {5000, 2, 491}, 1},
          Case{4, 0, {5000, 2, 980}, 2}, Case{0, 3, {5000, 2, 1}, 2}, Case{0, 4, {5000, 2}, 1}}) {
        TestGame game(TestMode());
        game.Frames(2);
        GameManager& gm = game.gm();
        gm.fishingDoubleLevel = 50;
        gm.curWeatherNum = c.weather;
        // The pile is made of kind 3 while the scripted catch is kind 2, so the count of kind 2
        // below is exactly what this catch added.
        SetPile(game, 0, 1, std::vector<int>(static_cast<std::size_t>(c.pile), 3));
        Script(game, c.draws);
        Hole(game, 0).SpwnFish();
        EXPECT_TRUE(game.scene().random.scriptDone()) << c.pile << " " << c.draws.back();
        EXPECT_EQ(gm.holeFishCnt[0], c.pile + c.added) << c.draws.back();
        EXPECT_EQ(gm.holeGetFishCnt1[2], c.added) << c.draws.back();
    }
}

TEST(Catch, FirstCatchOfAKindRaisesTheCollectionNotice) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    SetPile(game, 0, 1, {});
    Script(game, {5000, 3, 10000});
    Hole(game, 0).SpwnFish();
    EXPECT_TRUE(gm.getFish[3]);
    EXPECT_TRUE(gm.redDotSts[2]);

    // Clears the notice by hand; the second catch of kind 3 must not raise it again, as the kind
    // is already in the collection.
    gm.redDotSts[2] = false;
    Script(game, {5000, 3, 10000});
    Hole(game, 0).SpwnFish();
    EXPECT_FALSE(gm.redDotSts[2]);
}

TEST(Catch, AnEmptyTableSlotCatchesNothingRatherThanAFishOfKindZero) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    gm.emplLevel[5] = 1;
    gm.emplRate[5] = 2;  // a grade that can draw the top fish, which employee 5 does not have
    SetPile(game, 1, 5, {});
    Hole(game, 1).emplNum = 5;
    // One value is enough: the grade draw picks the top fish, the slot turns out empty, and
    // neither a kind nor a double is drawn.
    Script(game, {1});
    Hole(game, 1).SpwnFish();
    EXPECT_EQ(gm.holeFishCnt[1], 0);
    EXPECT_EQ(gm.holeGetFishCnt2[0], 0);
    game.Frames(1);
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.gm().holeEmpl[1], 5);  // the save was still good
}

TEST(Collect, TakesFirstFitBoxesAllOrNothing) {
    struct Case {
        const char* what;
        int open;
        std::vector<std::pair<int, int>> boxes;
        std::vector<int> pile;
        bool stored;
        std::vector<std::pair<int, int>> after;  // box contents when stored
    };
    // Boxes hold 5 fish. In the second case box 1 has room for one of the three, and two go on to
    // box 2. In the third there is room for 1 + 5 = 6, and the pile is 7. In the last, two kinds
    // would need two empty boxes, and one is left.
    const std::vector<Case> cases{
        {"an empty box before the same kind takes the fish",
         3,
         {{5, 5}, {0, 0}, {2, 2}},
         {2},
         true,
         {{5, 5}, {2, 1}, {2, 2}}},
        {"a kind fills its box, then the next empty one",
         3,
         {{4, 4}},
         {4, 4, 4},
         true,
         {{4, 5}, {4, 2}, {0, 0}}},
        {"room for all but one moves nothing", 2, {{1, 4}}, {1, 1, 1, 1, 1, 1, 1}, false, {}},
        {"kinds 2 and 7 with one empty box left", 3, {{9, 5}, {9, 5}}, {2, 7}, false, {}},
    };
    for (const Case& c : cases) {
        TestGame game(TestMode());
        game.Frames(2);
        GameManager& gm = game.gm();
        SetBoxes(gm, c.open, c.boxes);
        SetPile(game, 0, 1, c.pile);
        // These are copies, not references, taken before the tap; a refused collection must leave
        // boxes and stock exactly like them.
        const auto boxNum = gm.boxFishNum;
        const auto boxCnt = gm.boxFishCnt;
        const auto stock = gm.fish;
        game.Tap("GetFish0");
        if (!c.stored) {
            EXPECT_EQ(Message(), messages::kNoStorage) << c.what;
            EXPECT_EQ(gm.boxFishNum, boxNum) << c.what;
            EXPECT_EQ(gm.boxFishCnt, boxCnt) << c.what;
            EXPECT_EQ(gm.fish, stock) << c.what;
            EXPECT_EQ(gm.holeFishCnt[0], static_cast<int>(c.pile.size())) << c.what;
            continue;
        }
        EXPECT_EQ(Message(), "") << c.what;
        EXPECT_EQ(gm.holeFishCnt[0], 0) << c.what;
        EXPECT_EQ(gm.holeGetFishCnt1, (std::array<int, 24>{})) << c.what;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(gm.boxFishNum[i + 1], c.after[i].first) << c.what << " box " << i + 1;
            EXPECT_EQ(gm.boxFishCnt[i + 1], c.after[i].second) << c.what << " box " << i + 1;
        }
        // Stock and boxes must agree for each kind, not only for those in the pile, so fish booked
        // under a wrong kind are noticed.
        for (int kind = 1; kind < 24; ++kind) {
            EXPECT_EQ(gm.fish[static_cast<std::size_t>(kind)], StoredInBoxes(gm, kind)) << c.what;
        }
        EXPECT_TRUE(gm.fishGetSts[static_cast<std::size_t>(c.pile.front())]) << c.what;
    }
}

TEST(Collect, AClosedBoxBetweenOpenOnesDoesNotSplitThePile) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    SetBoxes(gm, 4, {{5, 5}, {5, 5}});
    // Boxes 1 and 2 are full and 3 is closed, which leaves box 4. The search has to step over the
    // closed box and put both fish there.
    gm.boxFishSts[3] = false;
    SetPile(game, 0, 1, {2, 2});
    game.Tap("GetFish0");
    EXPECT_EQ(gm.holeFishCnt[0], 0);
    EXPECT_EQ(gm.boxFishNum[4], 2);
    EXPECT_EQ(gm.boxFishCnt[4], 2);
    EXPECT_EQ(gm.fish[2], 2);
}

TEST(Collect, AnEmptyPileDoesNothing) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    // With no box open, any fish at all would raise the storage message. An empty pile has to be
    // turned away before the room is checked.
    SetBoxes(gm, 0, {});
    SetPile(game, 0, 1, {});
    game.Tap("GetFish0");
    EXPECT_EQ(Message(), "");
}

TEST(Collect, FishLeaveBottomFirstAndTheLastIsGoneAfterOnePointFourFiveSeconds) {
    TestGame game(TestMode());
    game.Frames(2);
    // Ten fish are more than this employee's box of five; SetPile enforces no limit, and the long
    // pile makes the staggered departure measurable.
    SetPile(game, 0, 1, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    game.Frames(20);  // the jumps have landed
    FishPoint& hole = Hole(game, 0);
    // Handles are copied before the collection so that the objects can still be asked about
    // afterwards: a handle turns false once its object is gone.
    std::vector<engine::Handle<engine::GameObject>> pile(hole.FishObjs.begin(),
                                                         hole.FishObjs.begin() + 10);
    const float top = pile[9]->transform().position().y;
    const float bottom = pile[0]->transform().position().y;
    hole.GetFish();
    game.Seconds(0.4f);
    EXPECT_NE(pile[0]->transform().position().y, bottom);
    EXPECT_FLOAT_EQ(pile[9]->transform().position().y, top);  // still waiting its turn
    game.Seconds(1.0f);                                       // 1.4 s
    // At 1.4 s the bottom fish is gone and the top one still there; at 1.5 s that one is gone too,
    // which brackets the end between the two.
    EXPECT_FALSE(pile[0]);
    EXPECT_TRUE(pile[9]);
    game.Seconds(0.1f);  // 1.5 s
    EXPECT_FALSE(pile[9]);
}

TEST(Collect, PileComesBackAfterARestartGroupedByKind) {
    TestGame game(TestMode());
    game.Frames(2);
    SetPile(game, 0, 1, {});
    for (const int kind : {3, 1, 2, 1}) {
        Script(game, {5000, kind, 10000});
        Hole(game, 0).SpwnFish();
    }
    game.Frames(1);
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.gm().holeFishCnt[0], 4);
    std::vector<int> kinds;
    for (int slot = 0; slot < 4; ++slot) kinds.push_back(Hole(game, 0).fishes[slot]->fishNum);
    // What comes back is the count per kind, not the order of the catches: 3, 1, 2, 1 went in, and
    // the pile is rebuilt from the lowest kind up.
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 2, 3}));
}

TEST(HolePopupTest, ShowsPricesOrMaxForTheEmployeeItWasOpenedFor) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    SetPile(game, 1, 17, {});
    Hole(game, 1).emplNum = 17;
    // Level 50 is the last one, so this employee has no next price to show.
    gm.emplLevel[17] = 50;
    HolePopup& popup = *game.Object("Canvas/Popups/HolePopup").GetComponent<HolePopup>();

    game.Tap("ClickHole0");  // employee 1 at level 1
    EXPECT_EQ(popup.emplNum, 1);
    EXPECT_EQ(popup.EmplLevelText->text(), "Level 1");
    EXPECT_EQ(popup.LevelUpText->text(), popup.levelUpCaption);
    EXPECT_EQ(popup.LevelUpPriceText1->text(), "10");
    EXPECT_TRUE(popup.LevelUpPriceObj1->activeSelf());
    EXPECT_FALSE(popup.LevelUpPriceObj2->activeSelf());
    EXPECT_FALSE(popup.LevelUpPriceObj3->activeSelf());
    EXPECT_TRUE(popup.LevelUpButton->interactable);

    game.Tap("ClickHole1");
    EXPECT_EQ(popup.EmplLevelText->text(), "Level 50");
    EXPECT_EQ(popup.LevelUpText->text(), "Max");
    EXPECT_FALSE(popup.LevelUpButton->interactable);
    EXPECT_FALSE(popup.LevelUpPriceObj1->activeSelf());
    EXPECT_EQ(popup.LevelUpPriceText1->text(), "");
    // The flags still say the last employee could pay; that must not lift this one past 50.
    popup.EmplLevelUp();
    // The method is called directly because the button is disabled; the limit has to hold in the
    // method as well.
    EXPECT_EQ(gm.emplLevel[17], 50);

    game.Tap("ClickHole0");
    EXPECT_EQ(popup.LevelUpText->text(), popup.levelUpCaption);
    // Taken as a value before the tap, so the price of 10 can be checked as a difference whatever
    // gold the test game starts with.
    const mpz_class gold = gm.gold;
    game.Tap("EmplLevelUp");
    EXPECT_EQ(gm.emplLevel[1], 2);
    EXPECT_EQ(gm.gold, gold - 10);
    EXPECT_EQ(popup.EmplLevelText->text(), "Level 2");

    // 19 gold does not pay for the next step from level 2, though 10 paid for the one before. The
    // open popup has to notice the change by itself in the next frame.
    gm.gold = 19;
    game.Frames(1);
    EXPECT_FALSE(popup.LevelUpButton->interactable);
    game.Tap("HolePopup/ClosePopup");
    EXPECT_FALSE(Shown(game, "Canvas/Popups/HolePopup"));
}

TEST(HolePopupTest, FishPriceIsTakenOutOfTheBoxesToo) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    // Kind 17 lies in box 2 (one fish) and box 4 (five), six in stock. A price of 3 takes the one
    // from box 2 and two from box 4, leaving 0 and 3 there and 3 in stock.
    SetBoxes(gm, 7, {{3, 2}, {17, 1}, {5, 5}, {17, 5}});
    SetPile(game, 1, 17, {});
    Hole(game, 1).emplNum = 17;
    gm.emplLevel[17] = 27;
    const int price = gm.emplLevelPrice3[2][27];
    // The counts below are worked out for a price of 3, so the test stops here if the table says
    // otherwise.
    ASSERT_EQ(price, 3);
    game.Tap("ClickHole1");
    HolePopup& popup = *game.Object("Canvas/Popups/HolePopup").GetComponent<HolePopup>();
    EXPECT_TRUE(popup.LevelUpPriceObj3->activeSelf());
    EXPECT_EQ(popup.LevelUpPriceText3->text(), "3");
    game.Tap("EmplLevelUp");
    EXPECT_EQ(gm.emplLevel[17], 28);
    EXPECT_EQ(gm.fish[17], 3);
    EXPECT_EQ(gm.boxFishNum[2], 0);  // the lower box is emptied first
    EXPECT_EQ(gm.boxFishCnt[2], 0);
    EXPECT_EQ(gm.boxFishCnt[4], 3);
    EXPECT_EQ(gm.fish[17], StoredInBoxes(gm, 17));
}

TEST(HolePopupTest, TakingTheEmployeeOffNeedsRoomForThePile) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    // The one open box is full of another kind, so neither fish of the pile has a place. The
    // refusal must leave employee, bait and popup untouched.
    SetBoxes(gm, 1, {{9, 5}});
    SetPile(game, 0, 1, {1, 2});
    gm.emplBaitCnt[1] = 4;
    game.Tap("ClickHole0");
    game.Tap("CancelEmpl");
    EXPECT_EQ(Message(), messages::kNoStorage);
    EXPECT_EQ(gm.holeEmpl[0], 1);
    EXPECT_EQ(gm.emplBaitCnt[1], 4);
    EXPECT_TRUE(Shown(game, "Canvas/Popups/HolePopup"));

    // Three empty boxes now give each kind a place. The popup is still open from the refused
    // attempt, so the same button can be tapped again.
    SetBoxes(gm, 3, {});
    game.Tap("CancelEmpl");
    EXPECT_EQ(gm.holeEmpl[0], 0);
    EXPECT_EQ(Hole(game, 0).emplNum, 0);
    // The bait is lost when the employee leaves, unlike in the refused attempt, where all 4
    // stayed.
    EXPECT_EQ(gm.emplBaitCnt[1], 0);
    EXPECT_EQ(gm.fish[1] + gm.fish[2], 2);
    EXPECT_FALSE(Shown(game, "Canvas/Popups/HolePopup"));
    EXPECT_TRUE(Shown(game, "World/Hole0/NotEmpl"));
}

// The panel opens beside the hole it is for, under a hole in the upper half and over one in the
// lower half, on both parts of the shop: the hole's gauge and pile stay in sight, and the panel
// names the employee and shows their portrait.
TEST(HolePopupTest, OpensBesideItsHoleAndNamesItsEmployee) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    struct Case {
        int hole;
        int employee;
        bool under;
    };
    for (const Case c :
         {Case{0, 1, true}, Case{2, 5, false}, Case{5, 9, true}, Case{8, 17, false}}) {
        SCOPED_TRACE(c.hole);
        SetPile(game, c.hole, c.employee, {1, 2});
        Hole(game, c.hole).emplNum = c.employee;
        // Holes from 4 on lie on the other part of the shop. The button back to part 0 shows that
        // the camera is already there, so the move is made for hole 5 and skipped for hole 8. The
        // frames let the view settle before anything is measured.
        if (c.hole >= 4 && !Shown(game, "Canvas/SideButtons/CameraMoveContent0")) {
            game.Tap("CameraMoveContent1");
            game.Frames(40);
        }
        game.Frames(1);
        game.Tap("ClickHole" + std::to_string(c.hole));
        game.Frames(1);
        const std::string hole = "World/Hole" + std::to_string(c.hole);
        const auto panel =
            engine::VisibleRect(game.scene(), game.Object("Canvas/Popups/HolePopup/Panel"));
        // The hole runs from its gauge line (the fishing's or, once the bait is out, its
        // recharge's) down to the count under its pile.
        const std::string group =
            hole + (Shown(game, hole + "/Fishing") ? "/Fishing" : "/BaitCharge");
        const auto gauge = engine::VisibleRect(game.scene(), game.Object(group + "/Icon"));
        const auto count = engine::VisibleRect(game.scene(), game.Object(group + "/CountPlate"));
        const auto pile = engine::VisibleRect(
            game.scene(), game.Object(hole + "/GetFish" + std::to_string(c.hole)));
        ASSERT_TRUE(panel && gauge && count && pile);
        // Screen y grows upwards: under the hole is below its count, over it above its gauge.
        const float gap =
            c.under ? count->y - (panel->y + panel->height) : panel->y - (gauge->y + gauge->height);
        // Negative would mean the panel covers the gauge or the count. For a panel under its hole
        // with y 80 and height 200, and a count at y 300, the gap is 300 - 280 = 20.
        EXPECT_GE(gap, 0.0f);
        EXPECT_LE(gap, 40.0f);
        // Together with the next check this demands that panel and pile overlap horizontally, so
        // the panel is not merely at the right height but off to one side.
        EXPECT_LT(panel->x, pile->x + pile->width);
        EXPECT_GT(panel->x + panel->width, pile->x);
        HolePopup& popup = *game.Object("Canvas/Popups/HolePopup").GetComponent<HolePopup>();
        EXPECT_EQ(popup.EmplNameText->text(), gm.emplName[static_cast<std::size_t>(c.employee)]);
        EXPECT_EQ(popup.EmplImage->sprite, gm.emplSprite[static_cast<std::size_t>(c.employee)]);
        game.Tap("HolePopup/ClosePopup");
    }
}

TEST(HolePopupTest, ChangeOpensTheSelectionForThisHole) {
    TestGame game(TestMode());
    game.Frames(2);
    GameManager& gm = game.gm();
    game.Tap("ClickHole0");
    game.Tap("ChangeEmpl");
    EXPECT_FALSE(Shown(game, "Canvas/Popups/HolePopup"));
    EXPECT_TRUE(Shown(game, "Canvas/Popups/EmplSelectMenu"));
    // One popup closes and another opens in the same tap; the flag must end up set, not cleared by
    // the closing one.
    EXPECT_TRUE(gm.popupSts);
    EXPECT_EQ(gm.holeEmpl[0], 1);  // until a new one is chosen
}

TEST(Tutorial, CollectingIsTheFirstStepAndOnlyThen) {
    TestGame game;
    game.Frames(2);
    GameManager& gm = game.gm();
    game.Tap("GetFish0");
    EXPECT_EQ(gm.tutorial, 1);
    // Stock is what is checked here: both fish of the opening pile have arrived in storage.
    EXPECT_EQ(gm.fish[1] + gm.fish[2], 2);
    EXPECT_EQ(gm.holeFishCnt[0], 0);

    SetPile(game, 0, 1, {1});
    game.Tap("GetFish0");
    // The step has moved on, so a new pile stays where it is, and the tap is ignored without a
    // message.
    EXPECT_EQ(gm.tutorial, 1);
    EXPECT_EQ(gm.holeFishCnt[0], 1);
    EXPECT_EQ(Message(), "");
}

TEST(Tutorial, BuyingAHoleIsStepSixEvenWithoutTheGold) {
    TestGame game;
    game.Frames(2);
    GameManager& gm = game.gm();
    gm.tutorial = 5;
    // More than the price of 1, so it is the step and not the gold that blocks this purchase.
    gm.gold = 5;
    game.Tap("OpenHole1");
    EXPECT_EQ(gm.holeSts[1], 1);
    EXPECT_EQ(gm.tutorial, 5);

    gm.tutorial = 6;
    gm.gold = 0;
    game.Tap("OpenHole1");
    // The step advances on the tap even though the purchase fails: the hole stays locked, and the
    // shortage is still reported.
    EXPECT_EQ(gm.tutorial, 7);
    EXPECT_EQ(gm.holeSts[1], 1);
    EXPECT_EQ(Message(), messages::kShortage);
}

TEST(Tutorial, TappingTheNewHoleThenChoosingTheEmployeeEndsIt) {
    TestGame game;
    game.Frames(2);
    GameManager& gm = game.gm();
    // Sets up an open, empty hole and a hired second employee directly, in place of playing the
    // earlier steps.
    gm.holeSts[1] = 2;
    gm.emplLevel[2] = 1;
    gm.tutorial = 8;
    game.Frames(1);
    game.Tap("ClickHole1");
    EXPECT_FALSE(Shown(game, "Canvas/Popups/EmplSelectMenu"));
    game.Tap("ClickHole0");  // a staffed hole opens nothing during the tutorial
    EXPECT_FALSE(Shown(game, "Canvas/Popups/HolePopup"));

    gm.tutorial = 9;
    game.Tap("ClickHole1");
    EXPECT_EQ(gm.tutorial, 10);
    EXPECT_TRUE(gm.popupSts);
    EXPECT_TRUE(Shown(game, "Canvas/Popups/EmplSelectMenu"));

    // The selection is still open from the tap above. Stepping back to 9 shows that a choice is
    // ignored before step 10, and the same tap at 10 staffs the hole and ends the tutorial.
    gm.tutorial = 9;
    game.Tap("SelectEmpl2");
    EXPECT_EQ(gm.holeEmpl[1], 0);
    gm.tutorial = 10;
    game.Tap("SelectEmpl2");
    EXPECT_EQ(gm.tutorial, 11);
    EXPECT_TRUE(gm.toturialEnd);
    EXPECT_EQ(gm.holeEmpl[1], 2);
    EXPECT_FALSE(gm.popupSts);
    EXPECT_FALSE(Shown(game, "Canvas/Popups/EmplSelectMenu"));
}

}  // namespace
}  // namespace icefish
