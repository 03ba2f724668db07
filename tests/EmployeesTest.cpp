// The staff menu: the rows in every state, hiring, levelling up, and the new-staff popup.

#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "employees/EmplBox2.h"
#include "engine/Button.h"
#include "engine/Controls.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "tests/TestGame.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestMode;

// Text both buying paths show when a price is not met: Message() is compared with it after a
// refused hire and after a refused level-up.
constexpr const char* kShortage = "There is a shortage of goods.";

// A game past its tutorial with the staff menu open and no currency.
class StaffMenu : public ::testing::Test {
protected:
    // The frame runs before the currencies are zeroed because test mode's starting stock is in
    // place after it. Every test then sets exactly the amounts it needs, so a stray balance cannot
    // pay for anything.
    StaffMenu() : game(TestMode()) {
        game.Frames(1);
        gm().gold = 0;
        gm().dia = gm().ice = gm().rainbowFish = 0;
        game.Tap("ClickEmplMenu");
    }

    GameManager& gm() { return game.gm(); }

    // Finds the row on whatever page it sits, hidden or not; the test of rows 13 and 17 relies on
    // getting a row that is switched off. The row must exist, since the result is dereferenced
    // directly.
    EmplBox2& Row(int e) {
        return *game.scene()
                    .FindByName("EmplMenuBox" + std::to_string(e))
                    ->GetComponent<EmplBox2>();
    }

    // Turns the pages until the employee's row is in sight, and lets it refresh.
    EmplBox2& Show(int e) {
        // Turns forward only and stops at the first page where the row is active. The limit of
        // three taps keeps a row that never appears from looping forever; the expectation below
        // then names it.
        for (int turn = 0; turn < 3 && !Row(e).gameObject().activeInHierarchy(); ++turn) {
            game.Tap("EmplPageNext");
        }
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(Row(e).gameObject().activeInHierarchy()) << "row " << e;
        // Tests change levels and currencies just before calling this, and the row's labels and
        // buttons follow the manager only on a frame.
        game.Frames(1);
        return Row(e);
    }

    bool Reachable(const std::string& control) {
        return engine::FindControl(game.scene(), control).button != nullptr;
    }
    std::string Text(const engine::Text* label) { return label->text(); }
    // A part a row never shows (a price or chance its grade never has) is not built at all.
    bool Shown(const engine::GameObject* object) {
        // Null counts as not shown, and so does an active object under an inactive parent, so one
        // check serves offers that were not built and offers that are merely hidden.
        return object != nullptr && object->activeInHierarchy();
    }
    // Gives the label's text, not whether the box is open; the tutorial test checks the box itself
    // for that.
    std::string Message() {
        return game.scene().FindByName("MsgText")->GetComponent<engine::Text>()->text();
    }

    TestGame game;
};

TEST_F(StaffMenu, LockedRowsOfferOnlyThePricesTheyHave) {
    struct Case {
        int e;
        int ice, dia, fish;  // 0: no such offer
    };
    // A new game starts with employee 1 at level 1, so it has to be dismissed to get a locked row.
    // It has no price in any currency, hence the case with three zeros.
    gm().emplLevel[1] = 0;
    for (const Case c : {Case{1, 0, 0, 0}, Case{2, 1, 0, 0}, Case{3, 50, 50, 0},
                         Case{12, 150, 150, 0}, Case{14, 0, 500, 1000}}) {
        EmplBox2& row = Show(c.e);
        EXPECT_FALSE(Shown(row.OpenBoxObj)) << c.e;
        EXPECT_TRUE(Shown(row.LockBoxObj)) << c.e;
        EXPECT_EQ(row.EmplImage->color, (engine::Color{0.0f, 0.0f, 0.0f, 0.7f})) << c.e;
        EXPECT_EQ(Text(row.EmplLevelText), "") << c.e;
        EXPECT_EQ(Shown(row.GetIceBtn), c.ice > 0) << c.e;
        EXPECT_EQ(Shown(row.GetDiaBtn), c.dia > 0) << c.e;
        EXPECT_EQ(Shown(row.GetFishBtn), c.fish > 0) << c.e;
        // The label is read only where an offer is expected: an offer the row never makes may have
        // no label, and Text() would dereference null.
        if (c.ice > 0) {
            EXPECT_EQ(Text(row.PriceIceText), std::to_string(c.ice));
        }
        if (c.dia > 0) {
            EXPECT_EQ(Text(row.PriceDiaText), std::to_string(c.dia));
        }
        if (c.fish > 0) {
            EXPECT_EQ(Text(row.PriceFishText), std::to_string(c.fish));
        }
    }
}

TEST_F(StaffMenu, HiredRowsShowTheirFiguresAndPrices) {
    // The prices pinned in these tests fit 10 gold per level, so 250 at level 25, and for employee
    // 5 the level less 24 in ice: 2 at level 26, 6 at level 30.
    gm().emplLevel[5] = 26;   // grade 1: an ice price from level 25 on
    gm().emplLevel[17] = 25;  // grade 2: gold, ice and its own fish
    // Exactly employee 17's gold and ice prices at level 25, so the missing fish alone keeps its
    // button grey.
    gm().gold = 250;
    gm().ice = 52;

    EmplBox2& first = Show(1);
    EXPECT_TRUE(Shown(first.OpenBoxObj));
    EXPECT_FALSE(Shown(first.LockBoxObj));
    EXPECT_EQ(first.EmplImage->color, engine::Color::White());
    EXPECT_EQ(Text(first.EmplNameText), gm().emplName[1]);
    EXPECT_EQ(Text(first.EmplLevelText), "Level 1");
    EXPECT_EQ(Text(first.EmplSpeedText), "6.0s");
    EXPECT_EQ(Text(first.EmplBoxSizeText), "5");
    EXPECT_EQ(Text(first.EmplBaitCntText), "5");
    // Chances are held in parts of 10000 and shown as a percentage with two decimals, so 9000
    // reads 90.00%.
    EXPECT_EQ(Text(first.EmplFishPerText[0]), "90.00%");
    EXPECT_EQ(Text(first.EmplFishPerText[1]), "10.00%");
    EXPECT_FALSE(Shown(first.EmplFishPerObj[2]));
    EXPECT_FALSE(Shown(first.CanFishObj[0]));  // the first anglers have no weather fish
    EXPECT_TRUE(Shown(first.LevelUpPriceObj1));
    EXPECT_EQ(Text(first.LevelUpPriceText1), "10");
    EXPECT_FALSE(Shown(first.LevelUpPriceObj2));  // no ice price: any amount will do
    EXPECT_FALSE(Shown(first.LevelUpPriceObj3));
    EXPECT_TRUE(first.LevelUpButton->interactable);

    EmplBox2& fifth = Show(5);
    EXPECT_EQ(Text(fifth.LevelUpPriceText2), "2");
    EXPECT_TRUE(Shown(fifth.LevelUpPriceObj2));
    EXPECT_TRUE(Shown(fifth.CanFishObj[2]));
    EXPECT_FALSE(Shown(fifth.CanFishObj[3]));

    EmplBox2& top = Show(17);
    EXPECT_EQ(Text(top.EmplSpeedText), "3.0s");
    EXPECT_EQ(Text(top.EmplBoxSizeText), "20");
    EXPECT_EQ(Text(top.EmplBaitCntText), "11");
    EXPECT_EQ(Text(top.EmplFishPerText[0]), "58.90%");
    EXPECT_EQ(Text(top.EmplFishPerText[3]), "1.70%");
    EXPECT_EQ(Text(top.LevelUpPriceText1), "250");
    EXPECT_EQ(Text(top.LevelUpPriceText2), "52");
    EXPECT_EQ(Text(top.LevelUpPriceText3), "1");
    EXPECT_TRUE(Shown(top.LevelUpPriceObj3));
    EXPECT_TRUE(Shown(top.CanFishObj[4]));
    EXPECT_FALSE(top.LevelUpButton->interactable);  // gold and ice suffice, the fish do not

    // The page stays open while the level drops, so this also checks that a visible row refreshes
    // by itself. The share of 55 in 10000 needs both decimals.
    gm().emplLevel[17] = 2;
    game.Frames(1);
    EXPECT_EQ(Text(top.EmplFishPerText[3]), "0.55%");
}

TEST_F(StaffMenu, LevelFortyNineGoesToFiftyAndTheRowShowsMax) {
    gm().emplLevel[1] = 49;
    // Ten gold for each of the 49 levels: the exact price, which leaves 0.
    gm().gold = 490;
    EmplBox2& row = Show(1);
    ASSERT_TRUE(row.LevelUpButton->interactable);
    game.Tap("EmplLevelUp1");
    EXPECT_EQ(gm().emplLevel[1], 50);
    EXPECT_EQ(gm().gold, 0);
    game.Frames(1);
    EXPECT_EQ(Text(row.EmplLevelText), "Level 50");
    EXPECT_EQ(Text(row.LevelUpText), "Max");
    EXPECT_FALSE(row.LevelUpButton->interactable);
    EXPECT_FALSE(Shown(row.LevelUpPriceObj1));
    EXPECT_EQ(Text(row.LevelUpPriceText1), "");
    // Plenty of gold, so only the level cap can stop the call that follows.
    gm().gold = 100000;
    row.EmplLevelUp();  // even called directly, the top level stays the top
    EXPECT_EQ(gm().emplLevel[1], 50);
}

TEST_F(StaffMenu, HiresAtTheExactPriceAndRefusesOneShort) {
    struct Case {
        const char* control;
        int e;
        // A pointer to member lets one loop body set and read a different currency per case
        // through gm().*c.currency.
        int GameManager::*currency;
        int price;
    };
    for (const Case c : {Case{"GetEmplIce2", 2, &GameManager::ice, 1},
                         Case{"GetEmplDia3", 3, &GameManager::dia, 50},
                         Case{"GetEmplFish14", 14, &GameManager::rainbowFish, 1000}}) {
        Show(c.e);
        // The other currencies are zero here, so nothing else could pay. Unlike a level-up button,
        // which greys out, a hire button still takes the tap and answers with the message.
        gm().*c.currency = c.price - 1;
        game.Tap(c.control);
        EXPECT_EQ(gm().emplLevel[static_cast<std::size_t>(c.e)], 0) << c.control;
        EXPECT_EQ(gm().*c.currency, c.price - 1) << c.control;
        EXPECT_EQ(Message(), kShortage) << c.control;
        game.Seconds(2.5f);  // the message closes

        gm().*c.currency = c.price;
        game.Tap(c.control);
        EXPECT_EQ(gm().emplLevel[static_cast<std::size_t>(c.e)], 1) << c.control;
        EXPECT_EQ(gm().*c.currency, 0) << c.control;
        EXPECT_FALSE(game.CanTap(c.control)) << "the offer goes with the hire";
        EXPECT_TRUE(Shown(Row(c.e).OpenBoxObj)) << c.control;
        // The welcome popup refuses to close at first, so the test waits past that delay and
        // closes it before the next case uses the menu.
        game.Seconds(1.6f);
        game.Tap("RewardEmplPopup/ClosePopup");
    }
}

TEST_F(StaffMenu, TheNewStaffPopupCanBeClosedOnlyAfterAMoment) {
    Show(2);
    gm().ice = 5;
    game.Tap("GetEmplIce2");
    engine::GameObject& popup = game.Object("Canvas/Popups/RewardEmplPopup");
    EXPECT_TRUE(popup.activeInHierarchy());
    EXPECT_EQ(popup.FindChild("EmplNameText")->GetComponent<engine::Text>()->text(),
              gm().emplName[2]);
    // The two waits bracket the delay: still locked at 1.4 seconds, open to a tap at 1.6.
    game.Seconds(1.4f);
    EXPECT_FALSE(game.CanTap("RewardEmplPopup/ClosePopup"));
    game.Seconds(0.2f);
    game.Tap("RewardEmplPopup/ClosePopup");
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(gm().ice, 4);
}

TEST_F(StaffMenu, LevelUpsPayTheExactPriceAndRefuseOneShort) {
    gm().emplLevel[5] = 30;  // 300 gold and 6 ice to level 31
    gm().gold = 299;
    gm().ice = 6;
    EmplBox2& row = Show(5);
    EXPECT_FALSE(game.CanTap("EmplLevelUp5")) << "greyed while one gold short";
    // The greyed button cannot be tapped, so the method is called directly to prove that it checks
    // the price itself. Ice is sufficient, which leaves the one missing gold as the only reason to
    // refuse.
    row.EmplLevelUp();
    EXPECT_EQ(gm().emplLevel[5], 30);
    EXPECT_EQ(gm().gold, 299);
    EXPECT_EQ(Message(), kShortage);
    gm().gold = 300;
    // The button becomes tappable again only once the row has refreshed with the new gold.
    game.Frames(1);
    game.Tap("EmplLevelUp5");
    EXPECT_EQ(gm().emplLevel[5], 31);
    EXPECT_EQ(gm().gold, 0);
    EXPECT_EQ(gm().ice, 0);
}

// The fish an employee's level-up costs come out of the boxes, so the stock still matches them.
TEST_F(StaffMenu, FishPricesAreTakenFromTheBoxesInOrder) {
    gm().emplLevel[17] = 30;  // 300 gold, 62 ice and 6 Blackblow, its own kind
    gm().gold = 300;
    gm().ice = 62;
    // Six fish are due: box 1 gives all 4 and loses its kind as well, box 2 holds another kind and
    // is passed over, and box 3 gives the other 2 and keeps 3.
    gm().boxFishNum[1] = 17;
    gm().boxFishCnt[1] = 4;
    gm().boxFishNum[2] = 5;
    gm().boxFishCnt[2] = 3;
    gm().boxFishNum[3] = 17;
    gm().boxFishCnt[3] = 5;
    // The totals must match the boxes set above, 4 + 5 = 9 of kind 17; paying 6 leaves 3 in both
    // places.
    gm().fish[17] = 9;
    gm().fish[5] = 3;
    Show(17);
    game.Tap("EmplLevelUp17");
    EXPECT_EQ(gm().emplLevel[17], 31);
    EXPECT_EQ(gm().fish[17], 3);
    EXPECT_EQ(gm().boxFishNum[1], 0);
    EXPECT_EQ(gm().boxFishCnt[1], 0);
    EXPECT_EQ(gm().boxFishCnt[2], 3);
    EXPECT_EQ(gm().boxFishNum[3], 17);
    EXPECT_EQ(gm().boxFishCnt[3], 3);
    EXPECT_EQ(gm().sellFishDogamCnt[17], 0);  // paid, not sold
}

TEST_F(StaffMenu, RowsThirteenAndSeventeenShowOnlyOnceTheyWork) {
    // Uses activeSelf, so the answer does not depend on which page is open. In a new game 17 is
    // hired and 13 is not.
    EXPECT_FALSE(Row(13).gameObject().activeSelf());
    EXPECT_TRUE(Row(17).gameObject().activeSelf());
    gm().emplLevel[13] = 1;
    gm().emplLevel[17] = 0;
    game.Frames(1);
    EXPECT_TRUE(Row(13).gameObject().activeSelf());
    EXPECT_FALSE(Row(17).gameObject().activeSelf());
}

TEST_F(StaffMenu, ThePageButtonsReachEveryRow) {
    // Row 13 stays hidden until hired, and Show() would fail on it.
    gm().emplLevel[13] = 1;
    for (int e = 1; e <= 17; ++e) {
        Show(e);
        const std::string n = std::to_string(e);
        // A hired row has only the level-up, and locked rows differ: 2 sells for ice alone, 14 has
        // no ice price. Any one of the three proves the row can be used.
        EXPECT_TRUE(Reachable("EmplLevelUp" + n) || Reachable("GetEmplDia" + n) ||
                    Reachable("GetEmplIce" + n))
            << e;
    }
}

// During the tutorial only the ice hire of its own step works; it then closes the menu.
TEST(StaffTutorial, OnlyTheIceHireOfItsStepActs) {
    // Built without the fixture, whose game is already past the tutorial.
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.tutorial = 7;
    game.Tap("ClickEmplMenu");
    ASSERT_EQ(gm.tutorial, 8);
    // More than the 50 and 10 these two purchases cost, so a refusal can only come from the
    // tutorial step.
    gm.dia = 100;
    gm.gold = 1000;
    game.Frames(1);
    game.Tap("GetEmplDia3");
    game.Tap("EmplLevelUp1");
    EXPECT_EQ(gm.emplLevel[3], 0);
    EXPECT_EQ(gm.emplLevel[1], 1);
    EXPECT_EQ(gm.dia, 100);
    EXPECT_FALSE(game.Object("Canvas/Effects/MessageBox").activeSelf()) << "refused silently";

    // A failed hire must leave the step at 8, or the player would move on without the employee.
    game.Tap("GetEmplIce2");  // no ice yet
    EXPECT_EQ(gm.tutorial, 8);
    EXPECT_EQ(gm.emplLevel[2], 0);
    game.Seconds(2.5f);

    gm.ice = 1;
    game.Frames(1);
    game.Tap("GetEmplIce2");
    EXPECT_EQ(gm.emplLevel[2], 1);
    EXPECT_EQ(gm.tutorial, 9);
    EXPECT_FALSE(PopupManager::Instance()->EmplMenuObj->activeSelf());
    EXPECT_TRUE(game.Object("Canvas/Popups/RewardEmplPopup").activeSelf());
    EXPECT_TRUE(gm.popupSts);  // the welcome is open
}

}  // namespace
}  // namespace icefish
