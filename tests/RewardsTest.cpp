// The rewards: the fish book, daily attendance, the roulette, the timing game, the gem shop
// and the play-time milestones.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/MessageBox.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "rewards/AttendPopup.h"
#include "rewards/FishDogamBox.h"
#include "rewards/MiniGame.h"
#include "rewards/Roulette.h"
#include "rewards/RouletteManager.h"
#include "rewards/ShopMenu.h"
#include "tests/TestGame.h"
#include "ui/PopupManager.h"

namespace icefish {
namespace {

using testing::TestGame;

// A game past its tutorial, so every menu and popup button works.
struct RewardsGame : TestGame {
    // The tutorial flag is set between two frames, so the scene has stepped once before it changes
    // and once more with it set before a test taps anything.
    explicit RewardsGame(testing::TestGameOptions options = {}) : TestGame(options) {
        Frames(1);
        gm().toturialEnd = true;
        Frames(1);
    }
    PopupManager& popups() {
        gm();
        return *PopupManager::Instance();
    }
    template <class T>
    T& Find() {
        gm();
        // Roots are searched in order and the first match wins, so this suits components that
        // occur once in the scene. It returns a reference, and a missing component throws and
        // fails the test instead of handing back null.
        for (const auto& root : scene().roots()) {
            if (T* found = root->GetComponentInChildren<T>()) return *found;
        }
        throw std::runtime_error("component not in the scene");
    }
    // The kind becomes part of the object's path, and the component is dereferenced unchecked, so
    // the kind must have an entry in the menu.
    FishDogamBox& Entry(int kind) {
        return *Object("Canvas/Menus/DogamMenu/FishDogamBox" + std::to_string(kind))
                    .GetComponent<FishDogamBox>();
    }
};

// ---- Fish book ----

TEST(FishBook, ShowsCaughtKindsAndSilhouettes) {
    RewardsGame game;
    game.Tap("ClickDogamMenu");
    FishDogamBox& anchovy = game.Entry(1);
    // Nothing is set up here, so kind 1 has to count as caught from the start of a new game, with
    // no sales against a level 0 target of 1. Kind 3 is not yet caught, which hides its name,
    // colours, gauge and reward button.
    EXPECT_EQ(anchovy.NameText->text(), "Anchovy");
    EXPECT_EQ(anchovy.CntText->text(), "0 / 1");
    EXPECT_TRUE(anchovy.GageObj->activeSelf());
    FishDogamBox& minnow = game.Entry(3);
    EXPECT_EQ(minnow.NameText->text(), "??????");
    EXPECT_EQ(minnow.FishImage->color, engine::Color::Black());
    EXPECT_FALSE(minnow.GageObj->activeSelf());
    EXPECT_FALSE(minnow.RewardBtnDia->activeSelf());
    EXPECT_EQ(minnow.RewardBtnFish, nullptr);  // kinds 1 to 18 pay gems only
}

TEST(FishBook, AClaimCarriesTheExcessOverAndPaysAGem) {
    RewardsGame game;
    GameManager& gm = game.gm();
    // At level 1 the target is 10, so 12 sales are 2 too many. The claim takes off 10 and keeps
    // the 2, and level 2 then asks for 25, which is why the text goes from "12 / 10" to "2 / 25".
    gm.sellFishDogamLevel[1] = 1;
    gm.sellFishDogamCnt[1] = 12;
    game.Frames(1);
    EXPECT_TRUE(gm.redDotSts[2]);  // the notice check sees the full entry
    game.Tap("ClickDogamMenu");
    FishDogamBox& entry = game.Entry(1);
    EXPECT_EQ(entry.CntText->text(), "12 / 10");
    EXPECT_TRUE(entry.RewardBtnDia->activeSelf());

    // Setting the mark again after the menu has opened means that the false checked below comes
    // from the claim and not from opening the menu.
    gm.redDotSts[2] = true;
    game.Tap("DogamMenu/GetReward1");
    EXPECT_EQ(gm.sellFishDogamCnt[1], 2);
    EXPECT_EQ(gm.sellFishDogamLevel[1], 2);
    EXPECT_EQ(gm.dia, 1);
    EXPECT_EQ(gm.userExp, 1);
    EXPECT_FALSE(gm.redDotSts[2]);
    EXPECT_EQ(entry.CntText->text(), "2 / 25");
    EXPECT_FALSE(entry.RewardBtnDia->activeSelf());
}

TEST(FishBook, RewardsAndExperienceByKind) {
    struct Case {
        int kind;
        int dia;
        int rainbowFish;
        int exp;
    };
    // The cases sit on both sides of the change between kinds 18 and 19, where the pay goes from 1
    // gem to 10 rainbow fish. They also cover the experience steps of 1, 2, 3 and 5.
    for (const Case c : {Case{2, 1, 0, 1}, Case{5, 1, 0, 2}, Case{18, 1, 0, 3}, Case{19, 0, 10, 5},
                         Case{23, 0, 10, 5}}) {
        RewardsGame game;
        GameManager& gm = game.gm();
        const auto k = static_cast<std::size_t>(c.kind);
        gm.userExpMax = 100;  // no level-up to take the experience away
        // The entry must be caught before it can be claimed, and one sale is enough to fill the
        // target at level 0.
        gm.getFish[k] = true;
        gm.sellFishDogamCnt[k] = 1;
        game.Tap("ClickDogamMenu");
        FishDogamBox& entry = game.Entry(c.kind);
        engine::GameObject* claim = c.kind >= 19 ? entry.RewardBtnFish : entry.RewardBtnDia;
        // This has to be an ASSERT, since the next line dereferences the pointer and an EXPECT
        // would carry on into a null.
        ASSERT_NE(claim, nullptr) << c.kind;
        EXPECT_TRUE(claim->activeSelf()) << c.kind;
        game.Tap("DogamMenu/GetReward" + std::to_string(c.kind));
        EXPECT_EQ(gm.dia, c.dia) << c.kind;
        EXPECT_EQ(gm.rainbowFish, c.rainbowFish) << c.kind;
        EXPECT_EQ(gm.userExp, c.exp) << c.kind;
    }
}

TEST(FishBook, LevelsPastThirteenKeepTheLastTarget) {
    RewardsGame game;
    GameManager& gm = game.gm();
    game.Tap("ClickDogamMenu");
    FishDogamBox& entry = game.Entry(1);
    // Levels 12 and 13 still have targets of their own. Levels 14 and 40 lie past the last one and
    // must both read index 13.
    for (const int level : {12, 13, 14, 40}) {
        gm.sellFishDogamLevel[1] = level;
        gm.sellFishDogamCnt[1] = 0;
        // The entry works out cntMax while a frame runs, so each new level needs one before it is
        // compared.
        game.Frames(1);
        const int expected = gm.sellFishCntMax[1][static_cast<std::size_t>(std::min(level, 13))];
        EXPECT_EQ(entry.cntMax, expected) << level;
    }
    // The loop has left the level at 40, where the target is the last one, 1000. Claiming at 1005
    // therefore leaves 5, and the level still rises to 41 although the target no longer grows.
    gm.sellFishDogamCnt[1] = 1005;
    game.Frames(1);
    game.Tap("DogamMenu/GetReward1");
    EXPECT_EQ(gm.sellFishDogamLevel[1], 41);
    EXPECT_EQ(gm.sellFishDogamCnt[1], 5);
}

TEST(FishBook, TheGaugeShowsTheShareOfTheTarget) {
    RewardsGame game;
    GameManager& gm = game.gm();
    // The level 1 target is 10, so 5 sales fill half of the gauge.
    gm.sellFishDogamLevel[1] = 1;
    gm.sellFishDogamCnt[1] = 5;
    game.Tap("ClickDogamMenu");
    EXPECT_FLOAT_EQ(game.Entry(1).Gage->fillAmount(), 0.5f);
}

// ---- Attendance ----

TEST(Attendance, ClaimThenDoubleThenComplete) {
    RewardsGame game;
    GameManager& gm = game.gm();
    game.Tap("ClickAttendPopup");
    AttendPopup& attend = game.Find<AttendPopup>();
    // A day's AttendSts is 0 while locked, 1 when claimable, 2 once claimed with the bonus still
    // open, and 3 when complete. Here day 0 goes from 1 through 2 to 3, and its buttons follow.
    EXPECT_TRUE(attend.RewardBtn[0]->activeSelf());
    EXPECT_FALSE(attend.RewardBtn[1]->activeSelf());

    game.Tap("AttendPopup/GetReward0");
    EXPECT_EQ(gm.gold, 100);
    EXPECT_EQ(gm.AttendSts[0], 2);
    EXPECT_FALSE(attend.RewardBtn[0]->activeSelf());
    EXPECT_TRUE(game.CanTap("AdsReward7"));

    attend.GetAdsReward(0);  // what the bonus button's request comes to
    game.Frames(1);
    // The bonus pays the day's reward a second time, 100 on top of 100, and does not multiply the
    // total held.
    EXPECT_EQ(gm.gold, 200);
    EXPECT_EQ(gm.AttendSts[0], 3);
    EXPECT_TRUE(attend.CompleteObj[0]->activeSelf());
    EXPECT_FALSE(attend.AdsRewardBtn[0]->activeSelf());
}

TEST(Attendance, EachDayPaysItsReward) {
    struct Case {
        int gold;
        int ice;
        int dia;
    };
    constexpr std::array<Case, 6> kDays{
        {{100, 0, 0}, {0, 10, 0}, {0, 0, 50}, {1000, 0, 0}, {0, 25, 0}, {0, 0, 150}}};
    // The loop stops before index 6, because the seventh day hires an employee and has no bonus. A
    // new game for each day lets the totals be compared from 0.
    for (int day = 0; day < 6; ++day) {
        RewardsGame game;
        GameManager& gm = game.gm();
        AttendPopup& attend = game.Find<AttendPopup>();
        const Case& c = kDays[static_cast<std::size_t>(day)];
        // Calling the methods directly skips the buttons, so a later day can be tested without
        // playing up to it. Day 3, for example, pays 1000 and then 1000 again, giving 2000.
        attend.GetReward(day);
        attend.GetAdsReward(day);
        EXPECT_EQ(gm.gold, 2 * c.gold) << day;
        EXPECT_EQ(gm.ice, 2 * c.ice) << day;
        EXPECT_EQ(gm.dia, 2 * c.dia) << day;
        EXPECT_EQ(gm.AttendSts[static_cast<std::size_t>(day)], 3) << day;
    }
}

TEST(Attendance, OneDayUnlocksPerCalendarDayAndNothingAfterTheSeventh) {
    RewardsGame game;
    // Each call restarts the game at nine in the morning of the given day and runs a frame so that
    // the new date is noticed. The manager is fetched afresh through game.gm() afterwards, not
    // held as a reference across restarts.
    auto playOn = [&game](int day) {
        game.Restart({2026, 3, day, 9, 0, 0});
        game.Frames(1);
    };
    for (int day = 11; day <= 14; ++day) playOn(day);
    // The first 1 comes from the day on which the game was created, and the other four from the
    // restarts on the 11th to the 14th.
    EXPECT_EQ(game.gm().AttendSts, (std::array<int, 7>{1, 1, 1, 1, 1, 0, 0}));

    // Days left unclaimed stay claimable, in any order.
    game.gm().toturialEnd = true;
    game.Tap("ClickAttendPopup");
    game.Tap("AttendPopup/GetReward3");
    game.Tap("AttendPopup/GetReward1");
    EXPECT_EQ(game.gm().AttendSts, (std::array<int, 7>{1, 2, 1, 2, 1, 0, 0}));

    playOn(15);
    playOn(16);
    // The restarts on the 15th and 16th unlock indices 5 and 6, which uses up the seven days.
    EXPECT_EQ(game.gm().AttendSts[6], 1);
    // This is a copy of the array, not a reference, so a change made by the later restarts would
    // show up in the comparison.
    const auto before = game.gm().AttendSts;
    playOn(17);
    playOn(20);
    EXPECT_EQ(game.gm().AttendSts, before);
    EXPECT_EQ(game.gm().attendDay, 6);
}

TEST(Attendance, TheSeventhDayHiresEmployeeThirteen) {
    RewardsGame game;
    GameManager& gm = game.gm();
    gm.AttendSts[6] = 1;
    // The level starts at 7 to show that the claim sets it to exactly 1, neither adding to it nor
    // keeping the higher value.
    gm.emplLevel[13] = 7;
    game.Tap("ClickAttendPopup");
    AttendPopup& attend = game.Find<AttendPopup>();
    game.Tap("AttendPopup/GetReward6");
    EXPECT_EQ(gm.emplLevel[13], 1);
    // The state goes straight from 1 to 3 and skips 2, because there is no bonus to wait for.
    EXPECT_EQ(gm.AttendSts[6], 3);
    EXPECT_TRUE(attend.CompleteObj[6]->activeSelf());
    EXPECT_EQ(attend.AdsRewardBtn[6], nullptr);  // no doubling for the seventh day
    if (attend.RewardEmplPopupObj != nullptr) {
        EXPECT_TRUE(attend.RewardEmplPopupObj->activeSelf());
    }
}

// ---- Roulette ----

// A wheel of its own, laid out by its keep-alive step on the next frame.
Roulette& TestWheel(TestGame& game, std::initializer_list<int> chances) {
    Roulette& wheel = game.scene().CreateObject("TestWheel").AddComponent<Roulette>();
    for (int chance : chances) {
        RoulettePieceData piece;
        piece.chance = chance;
        wheel.roulettePieceData.push_back(piece);
    }
    // The segments must be added before this frame, since it is the step that turns their chances
    // into the weights GetRandomIndex draws from.
    game.Frames(1);
    return wheel;
}

TEST(Roulette, DrawsBySegmentWeight) {
    RewardsGame game;
    Roulette& even = TestWheel(game, {100, 100, 100, 100, 100, 100});
    std::array<int, 6> wins{};
    for (int i = 0; i < 6000; ++i) ++wins[static_cast<std::size_t>(even.GetRandomIndex())];
    // Each of six equal segments expects 6000 / 6 = 1000 wins with a standard deviation of about
    // 29, so a margin of 150 is more than five deviations wide.
    for (int w : wins) EXPECT_NEAR(w, 1000, 150);

    // A chance of 0 still keeps a weight of 1.
    Roulette& skewed = TestWheel(game, {0, 99});
    EXPECT_EQ(skewed.roulettePieceData[0].chance, 1);
    // The chance of 0 was raised to 1, so the total is 1 + 99 = 100 and not 99.
    EXPECT_EQ(skewed.accumulatedWeight, 100);
    int first = 0;
    for (int i = 0; i < 5000; ++i) first += skewed.GetRandomIndex() == 0 ? 1 : 0;
    // One draw in 100 should hit the first segment, about 50 of the 5000, with a standard
    // deviation of about 7. The limits of 20 and 100 leave wide room for chance, yet still catch a
    // weight of 0 or one several times too large.
    EXPECT_GT(first, 20);
    EXPECT_LT(first, 100);
}

// What the top bar's counters show, gold to rainbow fish.
std::array<std::string, 4> Counters(TestGame& game) {
    std::array<std::string, 4> shown;
    constexpr std::array<const char*, 4> kCounters{"GoldText", "DiaText", "IceText",
                                                   "RainbowFishText"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The text is read as displayed and not from the manager, so a test can tell whether the
        // display lags behind the real amounts. The order, gold, gems, ice and rainbow fish, is
        // relied on by index in the spin test.
        shown[i] = game.Object(std::string("Canvas/Hud/") + kCounters[i] + "/Count")
                       .GetComponent<engine::Text>()
                       ->text();
    }
    return shown;
}

TEST(Roulette, ASpinPaysWhenTheWheelStopsOnTheDrawnSegment) {
    RewardsGame game;
    GameManager& gm = game.gm();
    game.Tap("ClickRouletteAdsPopup");
    RouletteManager& manager = *game.popups().rouletteManager;
    Roulette& wheel = *manager.roulette;
    const engine::GameObject& callout = game.Object("Canvas/Popups/RouletteAdsPopup/PrizeCallout");
    EXPECT_EQ(manager.GetCntText->text(), "2/2");
    EXPECT_EQ(manager.AdsCntText->text(), "5/5");
    EXPECT_EQ(manager.TimeText->text(), "");

    std::array<bool, 6> seen{};
    for (int spin = 0; spin < 24; ++spin) {
        // A free spin is used up in each pass, so the count is refilled to let the loop run longer
        // than the two spins a player holds.
        gm.rouletteGetCnt = 2;
        const int diaBefore = gm.dia;
        const int iceBefore = gm.ice;
        const int fishBefore = gm.rainbowFish;
        const mpz_class goldBefore = gm.gold;
        // A frame brings the counters up to date with the previous win before they are recorded as
        // the values that must not move.
        game.Frames(1);
        const std::array<std::string, 4> shownBefore = Counters(game);
        game.Tap("ClickGetRoulette");
        EXPECT_TRUE(manager.spin);
        EXPECT_FALSE(manager.GetButton->interactable);
        EXPECT_FALSE(manager.AdsButton->interactable);
        // While the wheel turns the counters, the callout and the flying icons wait for it.
        for (int frame = 0; frame < 86; ++frame) {
            game.Frames(1);
            ASSERT_EQ(Counters(game), shownBefore) << "frame " << frame;
            ASSERT_FALSE(callout.activeSelf()) << "frame " << frame;
        }
        EXPECT_TRUE(manager.spin) << "stopped before its time";
        // The 86 frames end just short of the stop: the wheel still turns after them and has come
        // to rest within this further 0.2 seconds.
        game.Seconds(0.2f);
        ASSERT_FALSE(manager.spin);

        const int k = wheel.selectedIndex;
        seen[static_cast<std::size_t>(k)] = true;
        // The wheel makes 3 * 720 = 2160 degrees of full turns before the stopping angle, so
        // taking them off leaves the angle within the last turn. The same sum holds for all 24
        // spins, so earlier spins do not add up in the rotation.
        const float stop = wheel.spinningRoulette->transform().localRotation - 3 * 720.0f;
        // Segments are 60 degrees wide and centred on 60 * k, and a stop may lie up to 22.5
        // degrees either side, which keeps it 7.5 degrees clear of the borders. For k = 2 that is
        // 97.5 to 142.5. The 0.01 allows for float rounding.
        EXPECT_GE(stop, 60.0f * static_cast<float>(k) - 22.5f - 0.01f) << k;
        EXPECT_LE(stop, 60.0f * static_cast<float>(k) + 22.5f + 0.01f) << k;
        // Segments 0, 1 and 2 pay gems, ice and rainbow fish, so their gold is 0. Checking all
        // four amounts on each spin also shows that a prize goes to one currency alone.
        constexpr std::array<int, 6> kGold{0, 0, 0, 1000, 250, 100};
        EXPECT_EQ(gm.dia - diaBefore, k == 0 ? 10 : 0);
        EXPECT_EQ(gm.ice - iceBefore, k == 1 ? 5 : 0);
        EXPECT_EQ(gm.rainbowFish - fishBefore, k == 2 ? 50 : 0);
        EXPECT_EQ(gm.gold - goldBefore, kGold[static_cast<std::size_t>(k)]);
        EXPECT_EQ(Counters(game)[0], gm.GetCoinText(gm.gold));
        EXPECT_EQ(Counters(game)[1], std::to_string(gm.dia));
        EXPECT_EQ(Counters(game)[2], std::to_string(gm.ice));
        EXPECT_EQ(Counters(game)[3], std::to_string(gm.rainbowFish));
        EXPECT_TRUE(callout.activeSelf());
        EXPECT_TRUE(manager.GetButton->interactable);
        // The record is read back right after the stop, so the prize must already be saved by
        // then. Gold is compared as decimal text because the record keeps that big number as a
        // string.
        const PlayerData saved = game.SavedRecord();
        EXPECT_EQ(saved.dia, gm.dia);
        EXPECT_EQ(saved.ice, gm.ice);
        EXPECT_EQ(saved.rainbowFish, gm.rainbowFish);
        EXPECT_EQ(saved.gold, gm.gold.get_str());
        // Without this wait the callout from this win would still be active in the next pass and
        // fail its check that none shows during the spin.
        game.Seconds(3.0f);  // the callout and the flying icons go
    }
    // All six segments must have come up, so each prize branch above has been run at least once.
    EXPECT_EQ(seen, (std::array<bool, 6>{true, true, true, true, true, true}));
}

TEST(Roulette, FreeSpinsComeBackThroughTheAllowanceTimer) {
    RewardsGame game;
    GameManager& gm = game.gm();
    game.Tap("ClickRouletteAdsPopup");
    RouletteManager& manager = *game.popups().rouletteManager;
    gm.rouletteGetCnt = 1;
    gm.rouletteTime = 3600.0f;
    // Update is called by hand so that the text refreshes before a frame takes time off. A full
    // hour is 60 minutes, which wraps to "00", and the first frame then brings it to "59:59".
    manager.Update();
    EXPECT_EQ(manager.TimeText->text(), "00:00");
    game.Frames(1);
    EXPECT_EQ(manager.TimeText->text(), "59:59");

    gm.rouletteGetCnt = 0;
    // The timer runs out within these frames and gives back one spin, not the full two, which is
    // enough to enable the button again.
    gm.rouletteTime = 0.01f;
    game.Frames(2);
    EXPECT_EQ(gm.rouletteGetCnt, 1);
    EXPECT_TRUE(manager.GetButton->interactable);
    EXPECT_EQ(manager.GetCntText->text(), "1/2");

    // Bonus spins have their own count: at 0 their button is disabled even though a free spin is
    // available.
    gm.rouletteAdsCnt = 0;
    game.Frames(1);
    EXPECT_FALSE(manager.AdsButton->interactable);
}

TEST(Roulette, MinuteAndSecondTexts) {
    struct Case {
        float t;
        const char* minute;
        const char* second;
    };
    // Fractions are cut off and both parts are padded to two digits. 3547 is 59 * 60 + 7 and reads
    // 59 and 07, while 3600 wraps round to 00 and 00.
    for (const Case c :
         {Case{3600.0f, "00", "00"}, Case{3599.5f, "59", "59"}, Case{3547.0f, "59", "07"},
          Case{5.0f, "00", "05"}, Case{600.0f, "10", "00"}}) {
        EXPECT_EQ(RouletteManager::GetMinute(c.t), c.minute) << c.t;
        EXPECT_EQ(RouletteManager::GetSecond(c.t), c.second) << c.t;
    }
}

TEST(Roulette, EachSegmentShowsAndNamesWhatItPays) {
    struct Case {
        const char* figure;
        const char* prize;
    };
    constexpr std::array<Case, 6> kCases{{{"10", "10 gems"},
                                          {"5", "5 ice"},
                                          {"50", "50 rainbow fish"},
                                          {"1000", "1000 gold"},
                                          {"250", "250 gold"},
                                          {"100", "100 gold"}}};
    RewardsGame game;
    const Roulette& wheel = *game.popups().rouletteManager->roulette;
    // The loop indexes the wheel's segments by the table's size, so a mismatch must end the test
    // here.
    ASSERT_EQ(wheel.roulettePieceData.size(), kCases.size());
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        EXPECT_EQ(wheel.roulettePieceData[i].description, kCases[i].figure) << i;
        EXPECT_EQ(RouletteManager::PrizeText(static_cast<int>(i)), kCases[i].prize) << i;
    }
    // An index past the last segment gives an empty text instead of failing.
    EXPECT_EQ(RouletteManager::PrizeText(6), "");
}

TEST(Roulette, ThePopupStaysOpenWhileTheWheelTurns) {
    RewardsGame game;
    GameManager& gm = game.gm();
    PopupManager& popups = game.popups();
    game.Tap("ClickRouletteAdsPopup");
    game.Tap("ClickGetRoulette");
    // This tap comes in the middle of a spin and must do nothing: the popup stays active and
    // popupSts stays true. The same tap after the wheel has stopped closes it.
    game.Tap("RouletteAdsPopup/ClosePopup");
    EXPECT_TRUE(popups.RouletteAdsPopup->activeSelf());
    EXPECT_TRUE(gm.popupSts);

    // A bonus spin asked for meanwhile is not spent.
    popups.rouletteManager->ClickAdsRoulette();
    EXPECT_EQ(gm.rouletteAdsCnt, 5);

    game.Seconds(3.2f);
    EXPECT_FALSE(popups.rouletteManager->spin);
    game.Tap("RouletteAdsPopup/ClosePopup");
    EXPECT_FALSE(popups.RouletteAdsPopup->activeSelf());
    EXPECT_FALSE(gm.popupSts);
}

TEST(Roulette, ABonusSpinSpendsABonusSpin) {
    RewardsGame game;
    GameManager& gm = game.gm();
    game.Tap("ClickRouletteAdsPopup");
    // A bonus spin takes from rouletteAdsCnt alone, 5 to 4, and leaves the two free spins
    // untouched.
    game.popups().rouletteManager->ClickAdsRoulette();
    EXPECT_EQ(gm.rouletteAdsCnt, 4);
    EXPECT_EQ(gm.rouletteGetCnt, 2);
    game.Seconds(3.2f);
    EXPECT_EQ(game.popups().rouletteManager->AdsCntText->text(), "4/5");
}

TEST(Roulette, ASpinIsKeptWhenTheGameClosesWhileTheWheelTurns) {
    RewardsGame game;
    GameManager& before = game.gm();
    // The amounts are copied out before the spin, since they are compared with those of the
    // manager fetched after the restart.
    const int dia = before.dia;
    const int ice = before.ice;
    const int rainbowFish = before.rainbowFish;
    const mpz_class gold = before.gold;
    game.Tap("ClickRouletteAdsPopup");
    game.Tap("ClickGetRoulette");
    // The segment is drawn when the spin starts, so the prize is already known here while the
    // wheel is still turning.
    const int k = game.popups().rouletteManager->roulette->selectedIndex;
    game.Seconds(1.0f);

    game.Restart();
    game.Frames(1);
    GameManager& gm = game.gm();
    // The used spin and its prize must survive together: the count stays at 1, so the spin is not
    // handed back, and the checks below find the drawn prize paid.
    EXPECT_EQ(gm.rouletteGetCnt, 1);
    constexpr std::array<int, 6> kGold{0, 0, 0, 1000, 250, 100};
    EXPECT_EQ(gm.dia - dia, k == 0 ? 10 : 0) << k;
    EXPECT_EQ(gm.ice - ice, k == 1 ? 5 : 0) << k;
    EXPECT_EQ(gm.rainbowFish - rainbowFish, k == 2 ? 50 : 0) << k;
    EXPECT_EQ(gm.gold - gold, kGold[static_cast<std::size_t>(k)]) << k;
}

// ---- Timing game ----

struct MiniGameFixture : RewardsGame {
    MiniGameFixture() {
        Tap("ClickMiniGame");
        Frames(1);
        game = popups().miniGame;
        // Zone 0 pays gold, zone 1 ice, zone 2 a rainbow fish.
        game->RewardNum = {0, 3, 4};
    }
    MiniGame* game = nullptr;
};

TEST(MiniGame, PaysTheZoneTheMarkerStopsIn) {
    struct Case {
        float at;
        int zone;  // -1 for a miss
    };
    // Zone 0 reaches from 0.1 to 0.3 and zone 1 from 0.4 to 0.6 with both ends winning, and 0.9
    // still belongs to zone 2. The values 0.35, 0.65 and 0.95 lie outside the zones and miss.
    for (const Case c : {Case{0.1f, 0}, Case{0.3f, 0}, Case{0.35f, -1}, Case{0.4f, 1},
                         Case{0.6f, 1}, Case{0.65f, -1}, Case{0.9f, 2}, Case{0.95f, -1}}) {
        MiniGameFixture fixture;
        GameManager& gm = fixture.gm();
        // Clearing the log first means that a message found below comes from this stop.
        fixture.scene().log.Clear();
        fixture.game->fishingTime = c.at;
        // ClickFish is called directly, so no frame can move the marker between placing it and
        // stopping it, which matters for values on a zone's edge.
        fixture.game->ClickFish();
        EXPECT_TRUE(fixture.game->stop);
        EXPECT_EQ(gm.gold, c.zone == 0 ? 1 : 0) << c.at;
        EXPECT_EQ(gm.ice, c.zone == 1 ? 1 : 0) << c.at;
        EXPECT_EQ(gm.rainbowFish, c.zone == 2 ? 1 : 0) << c.at;
        EXPECT_TRUE(fixture.scene().log.Contains(c.zone >= 0 ? "성공" : "실패")) << c.at;
    }
}

TEST(MiniGame, TheMarkerTurnsAtTheEndAndANewRoundFollowsThePause) {
    MiniGameFixture fixture;
    MiniGame& game = *fixture.game;
    game.stop = false;
    game.left = false;
    game.speed = 1.0f;
    // At speed 1 the next frame would carry the marker past the end. It turns instead and stays at
    // about 0.99, so the slider does not reach 1.
    game.fishingTime = 0.99f;
    fixture.Frames(1);
    EXPECT_TRUE(game.left);
    EXPECT_NEAR(game.fishingTime, 0.99f, 1e-4f);
    EXPECT_LT(game.FishSlider->value(), 1.0f);

    fixture.Tap("ClickFish");
    // The pause lasts about 2 seconds: the round is still stopped after 1.9 and running again
    // after 2.1. The new round also draws its speed, between 1.0 and 1.5.
    fixture.Seconds(1.9f);
    EXPECT_TRUE(game.stop);
    fixture.Seconds(0.2f);
    EXPECT_FALSE(game.stop);
    EXPECT_GE(game.speed, 1.0f);
    EXPECT_LE(game.speed, 1.5f);
    for (std::size_t i = 0; i < 3; ++i) {
        const bool fish = game.RewardNum[i] <= 2;
        // A zone shows one of its two icons and never both, chosen by whether its prize code is at
        // most 2.
        EXPECT_EQ(game.RewardFishObj[i]->activeSelf(), fish);
        EXPECT_EQ(game.RewardGoldObj[i]->activeSelf(), !fish);
    }
}

TEST(MiniGame, OneStopPaysOnceHoweverOftenThePauseIsTapped) {
    MiniGameFixture fixture;
    GameManager& gm = fixture.gm();
    MiniGame& game = *fixture.game;
    game.fishingTime = 0.2f;
    game.speed = 0.0f;  // the marker stands in zone 0 until the tap
    fixture.Tap("ClickFish");
    // These five taps fall within the pause, while stop is still true, so they must neither pay
    // again nor start a round.
    for (int tap = 0; tap < 5; ++tap) fixture.Tap("ClickFish");
    EXPECT_EQ(gm.gold, 1);

    // The next round pays again.
    fixture.Seconds(2.1f);
    ASSERT_FALSE(game.stop);
    // A new round may carry other prizes, so they are set again to make sure that 0.5, in zone 1,
    // pays ice.
    game.RewardNum = {0, 3, 4};
    game.fishingTime = 0.5f;
    game.ClickFish();
    EXPECT_EQ(gm.ice, 1);
    EXPECT_EQ(gm.gold, 1);
}

// The button says what its next press does: "STOP!" while the marker runs; between rounds,
// when a press does nothing, it waits greyed. A win sounds the reward cue, a miss nothing.
TEST(MiniGame, TheButtonSaysWhatItsNextPressDoesAndOnlyAWinSounds) {
    // 0.2 lies in zone 0 and wins, while 0.35 lies in the gap after it and misses.
    for (const float at : {0.2f, 0.35f}) {
        MiniGameFixture fixture;
        MiniGame& game = *fixture.game;
        const engine::GameObject& button = *fixture.popups().MiniGameObj->FindChild("ClickFish");
        // The caption and the face are looked up at each call, so the same lambdas show the button
        // before, during and after the pause.
        const auto caption = [&] {
            return button.FindChild("Text")->GetComponent<engine::Text>()->text();
        };
        const engine::SpriteId grey = fixture.scene().sprites.Find("buttonGrey");
        const auto face = [&] { return button.GetComponent<engine::Image>()->sprite; };
        const engine::AudioClipId reward = SoundManager::Instance()->effReward;
        const engine::AudioClipId error = SoundManager::Instance()->effError;
        // Sounds may have been played before this point, so the counts are taken first and only
        // the difference after the tap is judged.
        const int rewards = fixture.scene().audio.CountPlayed(reward, true);
        const int errors = fixture.scene().audio.CountPlayed(error, true);
        fixture.Frames(1);
        ASSERT_FALSE(game.stop);
        EXPECT_EQ(caption(), "STOP!");
        EXPECT_NE(face(), grey);

        game.RewardNum = {0, 3, 4};
        game.fishingTime = at;
        game.speed = 0.0f;
        fixture.Tap("ClickFish");
        fixture.Frames(1);
        EXPECT_EQ(caption(), "Next round...") << at;
        EXPECT_EQ(face(), grey) << at;
        EXPECT_EQ(fixture.scene().audio.CountPlayed(reward, true) - rewards, at < 0.3f ? 1 : 0);
        EXPECT_EQ(fixture.scene().audio.CountPlayed(error, true), errors);

        fixture.Seconds(MiniGame::kPauseSeconds + 0.1f);
        EXPECT_FALSE(game.stop);
        EXPECT_EQ(caption(), "STOP!");
        EXPECT_NE(face(), grey);
    }
}

TEST(MiniGame, TheCalloutSaysWhatTheStopWon) {
    struct Case {
        std::array<int, 3> prizes;
        float at;
        const char* said;
    };
    // Prize codes 0, 1 and 2 are worth 1, 2 and 6 gold, 3 is one ice and 4 is one rainbow fish.
    // The list {1, 2, 0} shows that the text follows the code in the zone and not the zone's
    // position.
    for (const Case c : {Case{{0, 3, 4}, 0.2f, "+1 gold"}, Case{{0, 3, 4}, 0.5f, "+1 ice"},
                         Case{{0, 3, 4}, 0.8f, "+1 rainbow fish"}, Case{{1, 2, 0}, 0.2f, "+2 gold"},
                         Case{{1, 2, 0}, 0.5f, "+6 gold"}, Case{{0, 3, 4}, 0.35f, "Missed!"}}) {
        MiniGameFixture fixture;
        MiniGame& game = *fixture.game;
        game.RewardNum = c.prizes;
        game.fishingTime = c.at;
        game.speed = 0.0f;  // the marker stands where it is put until the tap
        fixture.Frames(1);
        fixture.Tap("ClickFish");
        fixture.Frames(1);
        const engine::GameObject& callout =
            *fixture.popups().MiniGameObj->FindChild("ResultCallout");
        EXPECT_TRUE(callout.activeSelf()) << c.at;
        EXPECT_EQ(callout.FindChild("Text")->GetComponent<engine::Text>()->text(), c.said) << c.at;
    }
}

// ---- Gem shop ----

TEST(GemShop, SellsAtExactPrices) {
    struct Case {
        int dia;
        const char* key;
        bool sold;
        int gold;
        int ice;
    };
    // Prices are tried at the exact amount and, for two items, at one gem less: 50 sells gold1000
    // and 49 does not. A sale at the exact price must leave 0 gems, and a refusal must leave the
    // gems as they were.
    for (const Case c : {Case{50, "gold1000", true, 1000, 0}, Case{49, "gold1000", false, 0, 0},
                         Case{100, "gold2200", true, 2200, 0}, Case{250, "gold6000", true, 6000, 0},
                         Case{50, "ice25", true, 0, 25}, Case{100, "ice55", true, 0, 55},
                         Case{249, "ice150", false, 0, 0}, Case{250, "ice150", true, 0, 150}}) {
        RewardsGame game;
        GameManager& gm = game.gm();
        gm.dia = c.dia;
        game.Tap("ClickShopMenu");
        // rfind with position 0 tests whether the key begins with "ice". Those offers are on the
        // second page, so its tab is pressed and ten frames let the scroll finish before the offer
        // is tapped.
        if (std::string(c.key).rfind("ice", 0) == 0) {
            game.Tap("ClickPageButton1");
            game.Frames(10);
        }
        game.Tap(std::string("DiaReward_") + c.key);
        EXPECT_EQ(gm.gold, c.gold) << c.key << " " << c.dia;
        EXPECT_EQ(gm.ice, c.ice) << c.key << " " << c.dia;
        EXPECT_EQ(gm.dia, c.sold ? 0 : c.dia) << c.key << " " << c.dia;
        PopupManager& popups = game.popups();
        EXPECT_EQ(popups.MessageBoxObj->activeSelf(), !c.sold) << c.key;
        if (!c.sold) {
            EXPECT_EQ(popups.messageBox->MsgText->text(), messages::kShortage);
        }
    }
}

TEST(GemShop, ATabPressedDuringAScrollIsIgnored) {
    RewardsGame game;
    game.Tap("ClickShopMenu");
    ShopMenu& shop = game.Find<ShopMenu>();
    shop.ClickPageButton(1);
    // The first press has started a scroll, so this one is dropped and not queued: page 1 stays
    // selected and is the one shown when the scroll ends.
    shop.ClickPageButton(0);
    EXPECT_EQ(shop.selectPage, 1);
    game.Frames(10);
    EXPECT_FALSE(shop.scrollSts);
    EXPECT_FLOAT_EQ(shop.pageSlider->value(), 1.0f);
    EXPECT_TRUE(shop.PageObj[1]->activeSelf());
    EXPECT_FALSE(shop.PageObj[0]->activeSelf());

    // The tab of the page already shown ends its scroll on the next frame.
    shop.ClickPageButton(1);
    game.Frames(1);
    EXPECT_FALSE(shop.scrollSts);
    EXPECT_FLOAT_EQ(shop.pageSlider->value(), 1.0f);
}

// ---- Play-time milestones ----

TEST(Milestones, AreSentOnceEachPerSavedGameInOrder) {
    using Events = std::vector<std::string>;
    RewardsGame game;
    GameManager& gm = game.gm();
    // The list is fetched through the scene on each call, so after the restart it is the new
    // scene's list that is read.
    auto sent = [&game] { return game.scene().analytics.sent(); };
    // One frame takes the play time past 300 seconds. The first milestone lies lower and was
    // jumped over, so both are sent at once and in order.
    gm.playTime = 299.99f;
    game.Frames(1);
    EXPECT_EQ(sent(), (Events{"playstep1", "playstep2"}));  // two in one frame
    gm.playTime = 1199.99f;
    game.Frames(1);
    EXPECT_EQ(sent(), (Events{"playstep1", "playstep2", "playstep3", "playstep4"}));

    // The play time starts again from 0 after a day of play; the milestones stay sent.
    gm.playTime = 86399.99f;
    game.Frames(1);
    ASSERT_LT(gm.playTime, 1.0f);
    gm.playTime = 1300.0f;
    game.Frames(1);
    EXPECT_EQ(sent().size(), 4u);

    // So they do after a restart: the flags are saved.
    game.Restart();
    game.Frames(2);
    // The play time came back from the save and is already past the last mark, so the empty list
    // shows that the saved flags held the events back, not a clock that began again at 0.
    EXPECT_GT(game.gm().playTime, 1300.0f);
    EXPECT_TRUE(game.gm().playStep4);
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace icefish
