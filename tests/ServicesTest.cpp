// The bonus dispatch: every bonus index reaches its one operation, and no other index does
// anything but remember itself.

#include <gtest/gtest.h>

#include <functional>

#include "core/GameManager.h"
#include "services/ADSManager.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestMode;

// One row of the dispatch table: before puts the game into a state where the grant will show, and
// check reads the result right after AdsReward, with no frame in between.
struct Bonus {
    int index;
    std::function<void(GameManager&)> before;
    std::function<void(const GameManager&)> check;
};

class BonusDispatch : public ::testing::Test {
protected:
    BonusDispatch() : game(TestMode()) { game.Frames(2); }
    // Looked up on each call, so no pointer is held across the Restart in the bonus loop.
    ADSManager& ads() { return *game.scene().FindObjectOfType<ADSManager>(); }
    PlayerData Record() {
        PlayerData record;
        game.gm().CopyToRecord(record);
        return record;
    }
    TestGame game;
};

TEST_F(BonusDispatch, EveryIndexGrantsItsOwnBonus) {
    const auto waiting = [](int slot) {
        return [slot](GameManager& gm) {
            gm.orderSts[slot] = 3;
            gm.orderCoolTime[slot] = 600.0f;
        };
    };
    const auto served = [](int slot) {
        return [slot](const GameManager& gm) {
            EXPECT_EQ(gm.orderSts[slot], 0);
            EXPECT_FLOAT_EQ(gm.orderCoolTime[slot], 0.0f);
            // The loop below sets all three slots to 1 first, so a zero here would mean the bonus
            // also cleared a slot that is not its own.
            for (int other = 0; other < 3; ++other) {
                if (other != slot) {
                    EXPECT_NE(gm.orderSts[other], 0) << other;
                }
            }
        };
    };
    // Days 0 to 5 take indices 7 to 12, so day 5 is the last row and 13 the first index past the
    // table.
    const auto secondClaim = [](int day) {
        return Bonus{7 + day, [day](GameManager& gm) { gm.AttendSts[day] = 2; },
                     [day](const GameManager& gm) { EXPECT_EQ(gm.AttendSts[day], 3); }};
    };
    const std::vector<Bonus> bonuses{
        {0, [](GameManager&) {}, [](const GameManager& gm) { EXPECT_TRUE(gm.boxOpenAdsSts); }},
        {1, [](GameManager& gm) { gm.ice = 0; },
         [](const GameManager& gm) { EXPECT_EQ(gm.ice, 10); }},
        {2, [](GameManager&) {}, [](const GameManager& gm) { EXPECT_EQ(gm.rouletteAdsCnt, 4); }},
        {3, [](GameManager&) {}, [](const GameManager& gm) { EXPECT_EQ(gm.curWeatherNum, 4); }},
        {4, waiting(0), served(0)},
        {5, waiting(1), served(1)},
        {6, waiting(2), served(2)},
        secondClaim(0),
        secondClaim(1),
        secondClaim(2),
        secondClaim(3),
        secondClaim(4),
        secondClaim(5),
    };
    for (const Bonus& bonus : bonuses) {
        SCOPED_TRACE(bonus.index);
        game.Restart();
        game.Frames(2);
        GameManager& gm = game.gm();
        // Must come before bonus.before, which raises its own slot to 3. For index 5 the slots go
        // from 1, 1, 1 to 1, 3, 1, and the reward leaves 1, 0, 1.
        gm.orderSts = {1, 1, 1};
        if (bonus.index == 0) {  // a locked box whose predecessor is open
            game.Tap("ClickStoreMenu");
            game.Tap("ClickBox8");
        }
        bonus.before(gm);
        ads().AdsReward(bonus.index);
        EXPECT_EQ(ads().rewardInput, bonus.index);
        bonus.check(gm);
    }
}

TEST_F(BonusDispatch, OtherIndicesOnlyRememberTheRequest) {
    // One snapshot serves every index: no frame runs inside the loop, so the timers stand still
    // and whole records can be compared.
    const PlayerData before = Record();
    for (int index : {13, -1, 1000}) {
        ads().AdsReward(index);
        EXPECT_EQ(ads().rewardInput, index);
        EXPECT_TRUE(Record() == before) << index;
    }
    // A real bonus first, so that rewardInput holds 5 and the unknown index has to replace it.
    ads().AdsReward(5);
    ads().AdsReward(13);
    EXPECT_EQ(ads().rewardInput, 13);
}

}  // namespace
}  // namespace icefish
