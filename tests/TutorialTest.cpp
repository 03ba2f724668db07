// A new player's first minutes: the whole tutorial, played through taps by control name only.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "tests/TestGame.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using testing::TestGame;

TEST(Tutorial, IsPlayedFromTheFirstCollectToTheSecondEmployee) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    const auto step = [&](const char* control, int next) {
        game.Tap(control);
        EXPECT_EQ(gm.tutorial, next) << "after " << control;
        const auto& arrows = PopupManager::Instance()->TutoArrow;
        if (next < static_cast<int>(arrows.size())) {
            game.Frames(1);
            EXPECT_TRUE(arrows[static_cast<std::size_t>(next)]->activeInHierarchy()) << next;
        }
    };

    step("GetFish0", 1);
    EXPECT_EQ(gm.holeFishCnt[0], 0);
    step("ClickStoreMenu", 2);
    step("ClickBox1", 3);
    step("SellFish", 4);
    EXPECT_GT(gm.gold, 0);
    for (int i = 0; i < 30 * 30 && gm.orderSts[0] != 1; ++i) game.Frames(1);
    ASSERT_EQ(gm.orderSts[0], 1) << "the tutorial guest never came";
    step("ClickGuest0", 5);
    step("ClickStoreMenu", 6);
    step("OpenHole1", 7);
    EXPECT_EQ(gm.holeSts[1], 2);
    step("ClickEmplMenu", 8);
    step("GetEmplIce2", 9);
    EXPECT_EQ(gm.emplLevel[2], 1);
    EXPECT_FALSE(PopupManager::Instance()->EmplMenuObj->activeSelf());
    game.Seconds(2.0f);
    game.Tap("RewardEmplPopup/ClosePopup");
    step("ClickHole1", 10);
    step("SelectEmpl2", 11);
    EXPECT_TRUE(gm.toturialEnd);
    EXPECT_EQ(gm.holeEmpl[1], 2);

    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.gm().tutorial, 11);
    EXPECT_TRUE(game.gm().toturialEnd);
    EXPECT_EQ(game.gm().holeEmpl[1], 2);
}

}  // namespace
}  // namespace icefish
