// The storage boxes (selecting, selling, opening in order, the capacity step) and the three
// fishing upgrades.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "effects/MoveGoods.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "storage/BoxesMenu.h"
#include "storage/StoreBox.h"
#include "storage/UpgradeBox.h"
#include "tests/TestGame.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestGameOptions;
using testing::TestMode;

// A game with the storage menu open and fish put straight into the boxes.
class Storage : public ::testing::Test {
protected:
    // Gold and diamonds are zeroed after the first frame has run, so each test states the money it
    // needs and checks exact balances. The options parameter lets a derived fixture start the game
    // in another mode.
    explicit Storage(TestGameOptions options = TestMode()) : game(options) {
        game.Frames(1);
        gm().dia = 0;
        gm().gold = 0;
    }

    // Asked of the game on each call, so no test keeps a reference across game.Restart().
    GameManager& gm() { return game.gm(); }
    // The lookup goes by path and works while the menu is closed;
    // OpeningWithoutALockedBoxSelectedDoesNothing relies on that. The component is dereferenced
    // unchecked, so the object must carry a BoxesMenu.
    BoxesMenu& menu() { return *game.Object("Canvas/Menus/StoreMenu").GetComponent<BoxesMenu>(); }
    engine::GameObject& Menu(const std::string& path) {
        return game.Object("Canvas/Menus/StoreMenu/" + path);
    }
    std::string Text(const std::string& path) {
        return Menu(path).GetComponent<engine::Text>()->text();
    }

    // Raises the stock of the kind together with the box, because the stock must equal the sum
    // over the boxes. The box is overwritten without taking its old content off the stock, so use
    // it on empty boxes only.
    void Store(int box, int kind, int count) {
        gm().boxFishNum[box] = kind;
        gm().boxFishCnt[box] = count;
        gm().fish[kind] += count;
    }
    // Taps only while the menu is closed, so a test may call this whatever state the menu is in.
    void OpenMenu() {
        if (!game.Object("Canvas/Menus/StoreMenu").activeSelf()) game.Tap("ClickStoreMenu");
    }

    // The refusal on show, or empty while the message box is closed.
    std::string Message() {
        PopupManager* popups = PopupManager::Instance();
        if (!popups->MessageBoxObj->activeSelf()) return "";
        return popups->messageBox->MsgText->text();
    }

    // The currency icons flying now, with their delays.
    std::vector<float> FlyingDelays() {
        // Delays come in the order the scene visits its objects, and the selling test compares
        // them by index. An icon that is no longer active is left out, so the list runs empty once
        // the icons have landed.
        std::vector<float> delays;
        game.scene().ForEachObject([&](engine::GameObject& object) {
            auto* goods = object.GetComponent<MoveGoods>();
            if (goods != nullptr && object.activeInHierarchy()) delays.push_back(goods->delay);
        });
        return delays;
    }

    TestGame game;
};

TEST_F(Storage, SellingABoxPaysForEveryFishAndEmptiesIt) {
    // Kind 5 sells at 2 gold a fish, so the seven fish make the 14 on the button and in the
    // balance.
    Store(1, 5, 7);
    OpenMenu();
    game.Tap("ClickBox1");
    EXPECT_TRUE(Menu("SellBox").activeSelf());
    EXPECT_FALSE(Menu("OpenBox").activeSelf());
    EXPECT_EQ(Text("SellBox/FishCntText"), "x7");
    EXPECT_EQ(Text("SellBox/SellFish/PriceCnt/PriceCntText"), "14");
    // Sprite 0 goes with a sale paid in gold; the test for rainbow kinds expects sprite 1.
    EXPECT_EQ(menu().GoodsImage->sprite, menu().GoodsSprite[0]);

    game.Tap("SellFish");
    EXPECT_EQ(gm().gold, 14);
    EXPECT_EQ(gm().sellFishDogamCnt[5], 7);
    EXPECT_EQ(gm().fish[5], 0);
    EXPECT_EQ(gm().boxFishCnt[1], 0);
    // The kind goes back to 0 along with the count, so the emptied box no longer belongs to kind
    // 5.
    EXPECT_EQ(gm().boxFishNum[1], 0);
    EXPECT_EQ(menu().selectBoxNum, 0);
    // Below ten fish there is one icon for each, started 0.1 s apart: seven icons wait 0.0 to 0.6
    // s.
    const std::vector<float> delays = FlyingDelays();
    ASSERT_EQ(delays.size(), 7u);
    for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_FLOAT_EQ(delays[i], 0.1f * i);
    EXPECT_FALSE(Menu("SellBox").activeSelf());
    EXPECT_EQ(Text("StoreBox1/CntText"), "x0");

    // The last icon starts after 0.6 s, which leaves it about 1.4 s to fly and vanish.
    game.Seconds(2.0f);
    EXPECT_TRUE(FlyingDelays().empty());  // the icons landed and went away
}

TEST_F(Storage, ABigBoxSendsTenIconsAndRainbowKindsPayRainbowFish) {
    // The starting capacity is 5, so it is raised first to give the twelve fish room.
    gm().boxFishMaxCnt = 20;
    Store(1, 20, 12);
    gm().rainbowFish = 0;
    OpenMenu();
    game.Tap("ClickBox1");
    EXPECT_EQ(menu().GoodsImage->sprite, menu().GoodsSprite[1]);
    game.Tap("SellFish");
    // All twelve fish are paid for although only ten icons fly: the icon limit must not cut the
    // payment. The price is read from fishInfo, so the test follows the table.
    EXPECT_EQ(gm().rainbowFish, 12 * gm().fishInfo[20][1]);
    EXPECT_EQ(gm().gold, 0);
    EXPECT_EQ(FlyingDelays().size(), 10u);
}

TEST_F(Storage, SellingAnEmptyOrUnselectedBoxDoesNothing) {
    // Box 2 holds fish so that a sale of the wrong box would show in the gold, the box or the
    // stock.
    Store(2, 3, 4);
    OpenMenu();
    game.Tap("ClickBox1");  // open but empty: no sale panel
    EXPECT_FALSE(Menu("SellBox").activeSelf());
    menu().SellFish();
    // A second tap on the selected box clears the selection to 0, so the next call covers a sale
    // with nothing selected.
    game.Tap("ClickBox1");  // deselect
    EXPECT_EQ(menu().selectBoxNum, 0);
    menu().SellFish();
    EXPECT_EQ(gm().gold, 0);
    EXPECT_EQ(gm().boxFishCnt[2], 4);
    EXPECT_EQ(gm().fish[3], 4);
}

// A damaged save can hold counts near the top of the int range; a sale must neither wrap the
// amounts round nor leave a negative stock.
TEST_F(Storage, HugeCountsFromADamagedSaveSellWithoutWrapping) {
    // With the capacity at INT_MAX the next step is 2147483648, which the capacity text can only
    // show if the addition is done in a type wider than int.
    gm().boxFishMaxCnt = INT_MAX;
    gm().boxFishNum[1] = 9;
    gm().boxFishCnt[1] = INT_MAX;
    gm().fish[9] = 3;  // out of step with the box
    gm().boxFishNum[2] = 20;
    gm().boxFishCnt[2] = INT_MAX;
    // Both counters start above zero, so adding the sale goes past the int range: 5 + INT_MAX sold
    // fish must stop at INT_MAX, and so must the rainbow fish.
    gm().rainbowFish = 10;
    gm().sellFishDogamCnt[20] = 5;
    OpenMenu();
    EXPECT_EQ(Text("Capacity/UpgradePerText"), "2147483647 > 2147483648");

    game.Tap("ClickBox1");
    // 2147483647 fish at 6 gold each make 12884901882, far beyond 32 bits.
    EXPECT_EQ(Text("SellBox/SellFish/PriceCnt/PriceCntText"), "12884901882");
    game.Tap("SellFish");
    EXPECT_EQ(gm().gold, mpz_class("12884901882"));
    // Taking INT_MAX fish off a stock of 3 must end at 0, not below.
    EXPECT_EQ(gm().fish[9], 0);

    game.Tap("ClickBox2");
    game.Tap("SellFish");
    EXPECT_EQ(gm().rainbowFish, INT_MAX);
    EXPECT_EQ(gm().sellFishDogamCnt[20], INT_MAX);
}

TEST_F(Storage, RowsShowContentLockAndPrice) {
    Store(1, 4, 3);
    OpenMenu();
    EXPECT_TRUE(Menu("StoreBox1/FishObject").activeSelf());
    EXPECT_EQ(Text("StoreBox1/FishNameText"), "Shad");
    EXPECT_EQ(Text("StoreBox1/CntText"), "x3");
    // Three fish of a capacity of 5 fill the gauge to 0.6.
    EXPECT_FLOAT_EQ(Menu("StoreBox1").GetComponent<StoreBox>()->CntGage->fillAmount(), 0.6f);

    EXPECT_FALSE(Menu("StoreBox2/FishObject").activeSelf());
    EXPECT_EQ(Text("StoreBox2/CntText"), "x0");

    // Box 8 is the first locked one and follows an open box, so it shows its price. Box 9 follows
    // a locked box and shows the plain lock instead.
    EXPECT_TRUE(Menu("StoreBox8/UnLockObj").activeSelf());
    EXPECT_FALSE(Menu("StoreBox8/LockObj").activeSelf());
    EXPECT_EQ(Text("StoreBox8/UnLockObj/Price/PriceText"), "10");
    EXPECT_TRUE(Menu("StoreBox9/LockObj").activeSelf());
    EXPECT_FALSE(Menu("StoreBox9/UnLockObj").activeSelf());
}

TEST_F(Storage, BoxesOpenOnlyInOrderAndForTheirPrice) {
    OpenMenu();
    game.Tap("ClickBox9");  // box 8 still locked: out of reach
    EXPECT_EQ(menu().selectBoxNum, 0);

    game.Tap("ClickBox8");
    EXPECT_EQ(menu().selectBoxNum, 8);
    EXPECT_TRUE(Menu("OpenBox").activeSelf());
    EXPECT_TRUE(Menu("OpenBox/AdsReward0").activeSelf());
    EXPECT_EQ(Text("OpenBox/BoxOpen/BoxOpenDia/BoxOpenDiaText"), "10");

    // One diamond short of the price of 10: the refusal must leave both the lock and the balance
    // as they were.
    gm().dia = 9;
    game.Tap("BoxOpen");
    EXPECT_EQ(Message(), messages::kShortage);
    EXPECT_FALSE(gm().boxFishSts[8]);
    EXPECT_EQ(gm().dia, 9);
    // Lets the refusal close before the next purchase.
    game.Seconds(2.1f);

    gm().dia = 10;
    game.Tap("BoxOpen");
    EXPECT_TRUE(gm().boxFishSts[8]);
    EXPECT_EQ(gm().dia, 0);
    EXPECT_EQ(menu().selectBoxNum, 8);  // stays selected, now open and empty
    EXPECT_FALSE(Menu("OpenBox").activeSelf());
    EXPECT_FALSE(Menu("SellBox").activeSelf());

    // A locked box whose predecessor is locked cannot be bought, whatever selected it.
    gm().dia = 1000;
    // Set directly because a tap on box 10 is ignored while box 9 is locked. The frame after it
    // lets the menu show the opening panel, and the 1000 diamonds rule out a refusal over the
    // price.
    menu().selectBoxNum = 10;
    game.Frames(1);
    game.Tap("BoxOpen");
    EXPECT_EQ(Message(), messages::kPreviousBox);
    EXPECT_FALSE(gm().boxFishSts[10]);
    EXPECT_EQ(gm().dia, 1000);
}

// The opening buttons show only for a locked box; reached any other way (nothing selected, or
// a box that is already open) they must neither read box -1 nor charge for nothing.
TEST_F(Storage, OpeningWithoutALockedBoxSelectedDoesNothing) {
    gm().dia = 1000;
    // A copy of every box's open flag, so a change to any box shows, not just to the selected one.
    const auto before = gm().boxFishSts;
    for (int selection : {0, 3}) {
        menu().selectBoxNum = selection;
        menu().BoxOpen();
        menu().BoxOpenAds();
        EXPECT_EQ(gm().dia, 1000) << selection;
        EXPECT_EQ(gm().boxFishSts, before) << selection;
        // A call that opens nothing must not use up the free opening either.
        EXPECT_FALSE(gm().boxOpenAdsSts) << selection;
        EXPECT_EQ(Message(), "") << selection;
    }
}

TEST_F(Storage, TheFreeOpeningWorksOncePerSavedGame) {
    OpenMenu();
    game.Tap("ClickBox8");
    menu().BoxOpenAds();  // what bonus 0 grants
    EXPECT_TRUE(gm().boxFishSts[8]);
    EXPECT_TRUE(gm().boxOpenAdsSts);
    EXPECT_EQ(gm().dia, 0);

    // Box 9 can be selected now that box 8 is open, but it is offered for diamonds only, since the
    // free opening is spent.
    game.Tap("ClickBox9");
    EXPECT_TRUE(Menu("OpenBox").activeSelf());
    EXPECT_FALSE(Menu("OpenBox/AdsReward0").activeSelf());

    // The restart goes through the save, so both the open box 8 and the spent free opening have to
    // come back from it.
    game.Restart();
    game.Frames(1);
    OpenMenu();
    game.Tap("ClickBox9");
    EXPECT_TRUE(Menu("OpenBox").activeSelf());
    EXPECT_FALSE(Menu("OpenBox/AdsReward0").activeSelf());
}

TEST_F(Storage, CapacityStepsCostFiveMoreEachUpToTwentyFive) {
    gm().dia = 100;
    OpenMenu();
    EXPECT_EQ(Text("Capacity/UpgradePerText"), "5 > 6");
    // The price grows by 5 with each step and stays at 25, which the repeated last entry checks.
    // The six prices add up to the 100 diamonds given above, and six steps take the capacity from
    // 5 to 11.
    for (int price : {5, 10, 15, 20, 25, 25}) {
        EXPECT_EQ(Text("Capacity/BoxUpgrade/UpgradePrice/UpgradePriceText"), std::to_string(price));
        const int dia = gm().dia;
        game.Tap("BoxUpgrade");
        EXPECT_EQ(gm().dia, dia - price);
    }
    EXPECT_EQ(gm().boxFishMaxCnt, 11);
    EXPECT_EQ(gm().boxUpgradePrice, 25);
    EXPECT_EQ(gm().dia, 0);
    EXPECT_EQ(Text("Capacity/UpgradePerText"), "11 > 12");

    gm().dia = 24;
    game.Tap("BoxUpgrade");
    EXPECT_EQ(Message(), messages::kShortage);
    EXPECT_EQ(gm().boxFishMaxCnt, 11);
    EXPECT_EQ(gm().dia, 24);
}

// Default options in place of TestMode() leave the tutorial's gates in force, which these tests
// are about.
class StorageTutorial : public Storage {
protected:
    StorageTutorial() : Storage(TestGameOptions{}) {}
};

TEST_F(StorageTutorial, StepsTwoAndThreeSelectAndSellBoxOne) {
    for (bool boxOneHasFish : {true, false}) {
        SCOPED_TRACE(boxOneHasFish);
        gm().tutorial = 0;  // a restart at a later step would open the storage menu again
        game.Frames(1);
        game.Restart();
        game.Frames(1);
        // Boxes and stock are cleared together, since the restart brings back what was saved and
        // the two must agree before Store() adds to them.
        gm().boxFishNum = {};
        gm().boxFishCnt = {};
        gm().fish = {};
        gm().gold = 0;
        if (boxOneHasFish) Store(1, 1, 2);
        // Box 2 is stocked in both passes, so a sale that took the wrong box would show at the
        // end.
        Store(2, 2, 1);
        // Opening the menu at step 1 is what moves the tutorial to step 2.
        gm().tutorial = 1;
        game.Tap("ClickStoreMenu");
        ASSERT_EQ(gm().tutorial, 2);

        game.Tap("ClickBox2");
        EXPECT_EQ(menu().selectBoxNum, 0);
        EXPECT_EQ(gm().tutorial, 2);
        game.Tap("ClickBox1");
        EXPECT_EQ(menu().selectBoxNum, 1);
        EXPECT_EQ(gm().tutorial, 3);

        // An empty box shows no sale button; the step still passes on a sale call.
        if (boxOneHasFish) {
            game.Tap("SellFish");
        } else {
            menu().SellFish();
        }
        EXPECT_EQ(gm().tutorial, 4);
        // Two fish of kind 1 at 1 gold each; the pass with an empty box moves on without pay.
        EXPECT_EQ(gm().gold, boxOneHasFish ? 2 : 0);
        EXPECT_EQ(gm().boxFishCnt[2], 1);
    }
}

TEST_F(StorageTutorial, GatesHoldTheOtherActionsSilently) {
    Store(2, 2, 3);
    gm().dia = 1000;
    gm().tutorial = 1;
    game.Tap("ClickStoreMenu");
    game.Tap("ClickBox1");
    ASSERT_EQ(gm().tutorial, 3);

    // Step 3 sells box 1 only.
    menu().selectBoxNum = 2;
    menu().SellFish();
    EXPECT_EQ(gm().boxFishCnt[2], 3);
    EXPECT_EQ(gm().tutorial, 3);

    // Opening and enlarging wait for the end of the tutorial, without a word.
    menu().selectBoxNum = 8;
    menu().BoxOpen();
    menu().BoxOpenAds();
    menu().BoxUpgrade();
    EXPECT_FALSE(gm().boxFishSts[8]);
    EXPECT_FALSE(gm().boxOpenAdsSts);
    EXPECT_EQ(gm().boxFishMaxCnt, 5);
    EXPECT_EQ(gm().dia, 1000);
    EXPECT_EQ(Message(), "");

    // Box taps are ignored at every step but 2.
    menu().selectBoxNum = 0;
    game.Tap("ClickBox1");
    EXPECT_EQ(menu().selectBoxNum, 0);
}

TEST_F(Storage, AfterTheTutorialTheCounterStillAdvancesOnItsOwnAction) {
    // In this mode the gates are off: box 5 can be selected at step 2, where the tutorial itself
    // accepts box 1 only. The step still advances, once; the second tap deselects and leaves it at
    // 3.
    gm().tutorial = 2;
    OpenMenu();
    game.Tap("ClickBox5");
    EXPECT_EQ(gm().tutorial, 3);
    EXPECT_EQ(menu().selectBoxNum, 5);
    game.Tap("ClickBox5");
    EXPECT_EQ(menu().selectBoxNum, 0);
    EXPECT_EQ(gm().tutorial, 3);
}

// The upgrade rows.
class Upgrades : public Storage {
protected:
    // Runs after the Storage constructor, so gold and diamonds are already 0. The tap opens the
    // menu that holds the rows.
    Upgrades() {
        gm().ice = 0;
        game.Tap("ClickUpgradeMenu");
    }
    UpgradeBox& row(int input) {
        return *game.Object("Canvas/Menus/UpgradeMenu/UpgradeBox" + std::to_string(input))
                    .GetComponent<UpgradeBox>();
    }
    // Returns a reference so tests can set a level as well as read it. Any input other than 0 or 1
    // means the rainbow level.
    int& level(int input) {
        return input == 0   ? gm().fishingBaitLevel
               : input == 1 ? gm().fishingDoubleLevel
                            : gm().fishingRainbowLevel;
    }
};

TEST_F(Upgrades, ShowTheEffectNowAndNextAndThePrices) {
    struct Case {
        int input, level;
        const char *now, *next;
        bool ice;
    };
    // Each effect grows with level - 1. Input 0 takes 0.1 s off 10 s per level, so level 25 gives
    // 10 - 2.4 = 7.6 s; input 1 adds 0.10% and input 2 adds 0.01%. Levels 25 and 26 sit on either
    // side of the point where ice joins the price.
    for (const Case c :
         {Case{0, 1, "10s", "9.9s", false}, Case{0, 25, "7.6s", "7.5s", false},
          Case{1, 11, "1.00%", "1.10%", false}, Case{2, 6, "0.05%", "0.06%", false},
          Case{2, 2, "0.01%", "0.02%", false}, Case{1, 26, "2.50%", "2.60%", true}}) {
        level(c.input) = c.level;
        // The level was written directly, so the row needs a frame to show it.
        game.Frames(1);
        const UpgradeBox& box = row(c.input);
        EXPECT_EQ(box.PerText->text(), c.now) << c.input << " " << c.level;
        EXPECT_EQ(box.NextPerText->text(), c.next) << c.input << " " << c.level;
        EXPECT_EQ(box.GoldPriceText->text(), std::to_string(100 * c.level));
        EXPECT_TRUE(box.GetGoldBtn->activeSelf());
        EXPECT_EQ(box.GetIceBtn->activeSelf(), c.ice) << c.input << " " << c.level;
        if (c.ice) {
            // Ice costs 5 for each level above 25, so level 26 asks for 5.
            EXPECT_EQ(box.IcePriceText->text(), std::to_string(5 * (c.level - 25)));
        }
    }
}

TEST_F(Upgrades, BuyAtTheExactPriceAndRefuseOneShort) {
    struct Case {
        int level, gold, ice;
        bool buys;
    };
    for (int input = 0; input < 3; ++input) {
        // Level 30 costs 100 * 30 = 3000 gold and 5 * (30 - 25) = 25 ice. The refused cases are
        // one short in a single currency, and the last shows that plenty of ice does not make up
        // for missing gold.
        for (const Case c :
             {Case{1, 100, 0, true}, Case{30, 3000, 25, true}, Case{30, 3000, 24, false},
              Case{30, 2999, 25, false}, Case{1, 99, 1000, false}}) {
            SCOPED_TRACE(::testing::Message()
                         << input << " L" << c.level << " " << c.gold << "/" << c.ice);
            game.Seconds(2.1f);  // let an earlier refusal close
            level(input) = c.level;
            gm().gold = c.gold;
            gm().ice = c.ice;
            game.Frames(1);
            game.Tap("Upgrade" + std::to_string(input));
            if (c.buys) {
                EXPECT_EQ(level(input), c.level + 1);
                EXPECT_EQ(gm().gold, 0);
                EXPECT_EQ(gm().ice, 0);
                EXPECT_EQ(Message(), "");
            } else {
                // Neither currency may be touched by a refusal, even when the other one would have
                // been enough.
                EXPECT_EQ(level(input), c.level);
                EXPECT_EQ(gm().gold, c.gold);
                EXPECT_EQ(gm().ice, c.ice);
                EXPECT_EQ(Message(), messages::kShortage);
            }
        }
    }
}

TEST_F(Upgrades, LevelFortyNineStepsToFiftyAndStops) {
    for (int input = 0; input < 3; ++input) {
        level(input) = 49;
        // The exact price at level 49: 100 * 49 gold and 5 * (49 - 25) = 120 ice.
        gm().gold = 4900;
        gm().ice = 120;
        game.Frames(1);
        game.Tap("Upgrade" + std::to_string(input));
        EXPECT_EQ(level(input), 50);
        EXPECT_EQ(gm().gold, 0);
        EXPECT_EQ(gm().ice, 0);

        const UpgradeBox& box = row(input);
        EXPECT_FALSE(box.GetGoldBtn->activeSelf());
        EXPECT_FALSE(box.GetIceBtn->activeSelf());
        EXPECT_FALSE(game.CanTap("Upgrade" + std::to_string(input)));
        EXPECT_EQ(box.NextPerText->text(), "MAX");

        // Even a call that gets past the greyed button leaves the top level alone.
        gm().gold = 1000000;
        gm().ice = 1000000;
        row(input).Upgrade();
        EXPECT_EQ(level(input), 50);
        EXPECT_EQ(gm().gold, 1000000);
    }
    // Level 50 is 49 steps above the first: 10 - 4.9 = 5.1 s, and 49 * 0.10% = 4.90%.
    EXPECT_EQ(row(0).PerText->text(), "5.1s");
    EXPECT_EQ(row(1).PerText->text(), "4.90%");
}

}  // namespace
}  // namespace icefish
