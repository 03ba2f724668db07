// The employee selection popup: which employees it lists and marks, and the collection of the
// hole's pile that must succeed before an employee is placed.

#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/MessageBox.h"
#include "employees/EmplBox.h"
#include "employees/EmplSelectMenu.h"
#include "fishing/FishPoint.h"
#include "tests/TestGame.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestMode;

constexpr const char* kMenu = "Canvas/Popups/EmplSelectMenu";

std::string Row(int e) {
    return std::string(kMenu) + "/Panel/List/EmplBox" + std::to_string(e);
}

// A finished tutorial with hole 1 open and empty, and employees 1, 2, 5 and 17 hired.
struct Staffing {
    Staffing() : game(TestMode()) {
        game.Frames(2);
        gm().holeSts[1] = 2;
        gm().emplLevel[2] = 1;
        gm().emplLevel[5] = 3;
        game.Frames(2);
    }
    GameManager& gm() { return game.gm(); }
    FishPoint& hole(int n) {
        return *game.Object("World/Hole" + std::to_string(n)).GetComponent<FishPoint>();
    }
    bool Shown(const std::string& path) { return game.Object(path).activeInHierarchy(); }

    TestGame game;
};

TEST(EmplSelect, ListsHiredEmployeesInOrderAndMarksTheWorkingOnes) {
    Staffing s;
    s.game.Tap("ClickHole1");
    ASSERT_TRUE(s.Shown(kMenu));
    EXPECT_TRUE(s.gm().popupSts);
    for (int e = 1; e <= 17; ++e) {
        EXPECT_EQ(s.Shown(Row(e)), e == 1 || e == 2 || e == 5 || e == 17) << e;
    }
    // Shown rows close up in employee order.
    EXPECT_LT(s.game.Object(Row(1)).transform().localPosition.x,
              s.game.Object(Row(2)).transform().localPosition.x);
    EXPECT_EQ(s.game.Object(Row(5)).transform().localPosition.y,
              s.game.Object(Row(1)).transform().localPosition.y - 124.0f);

    EmplBox& working = *s.game.Object(Row(1)).GetComponent<EmplBox>();  // at hole 0
    EXPECT_TRUE(working.FishingObj->activeSelf());
    EXPECT_FALSE(s.game.CanTap("SelectEmpl1"));
    EmplBox& free = *s.game.Object(Row(5)).GetComponent<EmplBox>();
    EXPECT_FALSE(free.FishingObj->activeSelf());
    EXPECT_TRUE(s.game.CanTap("SelectEmpl5"));
    EXPECT_EQ(free.EmplNameText->text(), s.gm().emplName[5]);
    EXPECT_EQ(free.EmplSpeedText->text(), "5.0s");
    EXPECT_EQ(free.EmplFishPerText[0]->text(), "82.00%");
    EXPECT_EQ(free.EmplFishPerText[2]->text(), "2.40%");
    EXPECT_EQ(free.EmplFishPerObj[3], nullptr);  // no top fish at this grade, no entry
    EXPECT_TRUE(free.CanFishObj[2]->activeSelf());
    EXPECT_FALSE(free.CanFishObj[4]->activeSelf());
    EXPECT_EQ(free.CanFishImage[0]->sprite, s.gm().fishSprite[11]);

    s.game.Tap("EmplSelectMenu/ClosePopup");
    EXPECT_FALSE(s.Shown(kMenu));
    EXPECT_FALSE(s.gm().popupSts);
}

TEST(EmplSelect, ChangingAnEmployeeStoresThePileFirstOrNotAtAll) {
    Staffing s;
    GameManager& gm = s.gm();
    // Hole 0 holds employee 1's two fish; the only open box is full of another kind.
    gm.boxFishSts.fill(false);
    gm.boxFishSts[0] = gm.boxFishSts[1] = true;
    gm.boxFishNum[1] = 9;
    gm.boxFishCnt[1] = gm.boxFishMaxCnt;
    gm.fish[9] = gm.boxFishMaxCnt;
    gm.emplBaitCnt[1] = 3;
    s.hole(0).fishTime = 2.0f;
    s.game.Tap("ClickHole0");
    s.game.Tap("ChangeEmpl");
    s.game.Tap("SelectEmpl5");
    EXPECT_EQ(PopupManager::Instance()->messageBox->MsgText->text(), messages::kNoStorage);
    EXPECT_EQ(gm.holeEmpl[0], 1);
    EXPECT_EQ(gm.holeFishCnt[0], 2);
    EXPECT_EQ(gm.emplBaitCnt[1], 3);
    EXPECT_TRUE(s.Shown(kMenu));

    gm.boxFishSts[2] = gm.boxFishSts[3] = true;
    s.game.Tap("SelectEmpl5");
    EXPECT_EQ(gm.holeEmpl[0], 5);
    EXPECT_EQ(s.hole(0).emplNum, 5);
    EXPECT_EQ(gm.holeFishCnt[0], 0);
    EXPECT_EQ(gm.fish[1] + gm.fish[2], 2);
    EXPECT_EQ(gm.emplBaitCnt[1], 0);  // the leaving employee's bait is lost
    EXPECT_FALSE(s.Shown(kMenu));
    EXPECT_FALSE(gm.popupSts);
    // The newcomer carries no bait, so it starts with a recharge from an empty timer.
    EXPECT_TRUE(s.Shown("World/Hole0/BaitCharge"));
    EXPECT_FLOAT_EQ(s.hole(0).fishTime, 0.0f);
}

TEST(EmplSelect, AnEmployeeTakenOffAndPutBackStartsWithARecharge) {
    Staffing s;
    GameManager& gm = s.gm();
    s.game.Seconds(10.1f);  // employee 1 has its bait
    ASSERT_GT(gm.emplBaitCnt[1], 0);
    s.game.Tap("GetFish0");
    s.game.Tap("ClickHole0");
    s.game.Tap("CancelEmpl");
    ASSERT_EQ(gm.holeEmpl[0], 0);
    s.game.Tap("ClickHole1");
    s.game.Tap("SelectEmpl1");
    EXPECT_EQ(gm.holeEmpl[1], 1);
    EXPECT_EQ(gm.emplBaitCnt[1], 0);
    s.game.Frames(1);
    EXPECT_TRUE(s.Shown("World/Hole1/BaitCharge"));
}

}  // namespace
}  // namespace icefish
