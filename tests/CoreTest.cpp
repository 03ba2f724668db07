// The game core: the new-game state and balance tables, the frame tick and the daily clock,
// the single instances, and the short form of gold.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <numeric>

#include "core/CoinText.h"
#include "core/GameLimits.h"
#include "core/GameManager.h"
#include "engine/Text.h"
#include "fishing/FishPoint.h"
#include "session/Culture.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

using testing::TestGame;
using testing::TestGameOptions;

TEST(NewGame, HasTheOpeningPosition) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    EXPECT_EQ(gm.holeSts, (std::array<int, 10>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(gm.holeEmpl[0], 1);
    EXPECT_EQ(gm.holeFishCnt[0], 2);
    EXPECT_EQ(gm.holeGetFishCnt1[1], 1);
    EXPECT_EQ(gm.holeGetFishCnt1[2], 1);
    EXPECT_EQ(gm.holeOpenCnt, 1);
    EXPECT_EQ(gm.emplLevel[1], 1);
    EXPECT_EQ(gm.emplLevel[17], 1);
    EXPECT_EQ(std::accumulate(gm.emplLevel.begin(), gm.emplLevel.end(), 0), 2);
    EXPECT_TRUE(gm.getFish[1] && gm.getFish[2] && !gm.getFish[3]);
    EXPECT_EQ(gm.gold, 0);
    EXPECT_EQ(gm.dia + gm.ice + gm.rainbowFish, 0);
    EXPECT_EQ(gm.userLevel, 1);
    EXPECT_EQ(gm.userExpMax, 5);
    EXPECT_EQ(gm.boxFishMaxCnt, 5);
    EXPECT_EQ(gm.boxUpgradePrice, 5);
    for (int b = 0; b <= 20; ++b) EXPECT_EQ(gm.boxFishSts[b], b <= 7) << b;
    EXPECT_EQ(gm.curWeatherNum, 0);
    EXPECT_EQ(gm.nextWeatherNum1, 1);
    EXPECT_EQ(gm.nextWeatherNum2, 3);
    EXPECT_EQ(gm.nextWeatherNum3, 0);
    EXPECT_NEAR(gm.curWeatherTime, 300.0f, 0.05f);  // the weather counts down from frame 1
    EXPECT_EQ(gm.rouletteGetCnt, 2);
    EXPECT_EQ(gm.rouletteAdsCnt, 5);
    EXPECT_FALSE(gm.toturialEnd);
    EXPECT_EQ(gm.tutorial, 0);
    for (int k = 0; k < 24; ++k) EXPECT_EQ(gm.fishGetSts[k], k <= 3) << k;
}

TEST(NewGame, TestModeGivesTheTestStock) {
    TestGameOptions options;
    options.testMode = true;
    TestGame game(options);
    game.Frames(1);
    GameManager& gm = game.gm();
    EXPECT_EQ(gm.gold, 100000);
    EXPECT_EQ(gm.dia, 10000);
    EXPECT_EQ(gm.ice, 10000);
    EXPECT_EQ(gm.rainbowFish, 10000);
    EXPECT_TRUE(gm.toturialEnd);
}

// What the catch and the holes rely on at every level a player can reach: the catch draws
// cover exactly 10000, the timers never reach 0, and a full hole fits its pile of objects.
TEST(BalanceTables, ChancesCoverTheWholeDrawAndEveryLevelCanWork) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    for (int level = 1; level <= kMaxLevel; ++level) {
        const auto L = At(level);
        for (int grade = 0; grade < 3; ++grade) {
            const auto g = At(grade);
            const auto& row = gm.emplFishPer[L][g];
            EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), 10000) << level << " " << grade;
            for (int chance : row) EXPECT_GE(chance, 0) << level << " " << grade;
            EXPECT_GT(gm.emplSpeed[g][L], 0.0f) << level << " " << grade;
            EXPECT_GE(gm.emplBoxSize[g][L], 1) << level << " " << grade;
            EXPECT_LE(gm.emplBoxSize[g][L], FishPoint::kPileSlots) << level << " " << grade;
            EXPECT_GE(gm.emplBaitCntMax[g][L], 1) << level << " " << grade;
        }
        EXPECT_GT(gm.readyFishingTime[L], 0.0f) << level;
    }
    // Each weather row an employee can draw from sums to 10000.
    for (int e = 3; e <= 17; ++e) {
        for (int w = 0; w <= 4; ++w) {
            const auto& row = gm.emplWeatherFish3[At(e)][At(w)];
            EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), 10000) << e << " " << w;
        }
    }
}

TEST(FrameTick, LevelsUpAtMostOnceAFrameAndDropsTheExcess) {
    struct Case {
        int exp, expMax, expPer;
        int wantLevel, wantMax, wantPer;
    };
    for (const Case c :
         {Case{12, 10, 10, 2, 20, 15}, Case{100, 5, 5, 2, 10, 10}, Case{4, 5, 5, 1, 5, 5}}) {
        TestGame game;
        game.Frames(1);
        GameManager& gm = game.gm();
        gm.userExp = c.exp;
        gm.userExpMax = c.expMax;
        gm.userExpPer = c.expPer;
        game.Frames(1);
        EXPECT_EQ(gm.userLevel, c.wantLevel);
        EXPECT_EQ(gm.userExpMax, c.wantMax);
        EXPECT_EQ(gm.userExpPer, c.wantPer);
        EXPECT_EQ(gm.userExp, c.wantLevel > 1 ? 0 : c.exp);
    }
}

TEST(FrameTick, RouletteAllowanceCountsOnlyBelowTwoSpins) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.rouletteGetCnt = 2;
    gm.rouletteTime = -50.0f;
    game.Frames(3);
    EXPECT_FLOAT_EQ(gm.rouletteTime, -50.0f);

    gm.rouletteGetCnt = 1;
    game.Frames(1);  // already below zero: a spin at once
    EXPECT_EQ(gm.rouletteGetCnt, 2);
    EXPECT_FLOAT_EQ(gm.rouletteTime, 3600.0f);

    gm.rouletteGetCnt = 1;
    gm.rouletteTime = 0.01f;
    game.Frames(1);
    EXPECT_EQ(gm.rouletteGetCnt, 2);
    EXPECT_FLOAT_EQ(gm.rouletteTime, 3600.0f);  // the overshoot is not carried
}

TEST(FrameTick, PlayTimeWrapsToZeroAndTheBonusGuestFallsDue) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.playTime = 86399.99f;
    game.Frames(1);
    EXPECT_FLOAT_EQ(gm.playTime, 0.0f);

    gm.adsGuestCoolTime = 299.99f;
    game.Frames(1);
    EXPECT_TRUE(gm.adsGuestOn);
    EXPECT_FLOAT_EQ(gm.adsGuestCoolTime, 0.0f);
    game.Frames(30);
    EXPECT_FLOAT_EQ(gm.adsGuestCoolTime, 0.0f);  // stands still while a guest is due
}

TEST(FrameTick, CollectionNoticeClampsTheLevelToTheLastColumn) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.sellFishDogamLevel[5] = 20;  // beyond the table: column 13 (500) is asked for
    gm.sellFishDogamCnt[5] = 499;
    gm.sellFishDogamCnt[1] = 0;
    gm.sellFishDogamLevel[1] = 1;
    gm.sellFishDogamLevel[2] = 1;
    game.Frames(1);
    EXPECT_FALSE(gm.redDotSts[2]);
    gm.sellFishDogamCnt[5] = 500;
    game.Frames(1);
    EXPECT_TRUE(gm.redDotSts[2]);
    EXPECT_EQ(gm.cntMax, 500);
}

TEST(DailyClock, TheFirstRunUnlocksDayOneWithoutALogLine) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    EXPECT_EQ(gm.AttendSts, (std::array<int, 7>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(gm.attendDay, 1);
    EXPECT_EQ(gm.lastAttendDay, "2026-03-10 10:00:00");
    EXPECT_FALSE(game.scene().log.Contains("하루지남 초기화"));
}

TEST(DailyClock, RollsOverOnALaterDateOrAfterADay) {
    struct Case {
        const char* last;
        engine::LocalDateTime now;
        bool rollOver;
    };
    const Case cases[] = {
        {"2026-03-31 23:00:00", {2026, 4, 1, 0, 10, 0}, true},     // a later month
        {"2026-03-10 10:00:00", {2026, 3, 10, 23, 59, 0}, false},  // the same day
        {"2026-03-10 10:00:00", {2026, 3, 11, 0, 0, 1}, true},     // a later day
        {"2025-12-31 23:59:00", {2026, 1, 1, 0, 0, 0}, true},      // a later year
        {"2026-03-31 10:00:00", {2026, 5, 1, 9, 0, 0}, true},      // earlier day, later month
        {"2026-03-12 10:00:00", {2026, 3, 10, 9, 0, 0}, false},    // the clock set back
        {"3/10/2026 10:00:00 AM", {2026, 3, 11, 9, 0, 0}, true},   // another device's form
    };
    for (const Case& c : cases) {
        TestGameOptions options;
        options.clock = c.now;
        TestGame game(options);
        game.Frames(1);
        GameManager& gm = game.gm();
        gm.lastAttendDay = c.last;
        gm.attendDay = 1;
        gm.AttendSts = {2, 0, 0, 0, 0, 0, 0};
        game.scene().log.Clear();
        game.Frames(1);
        EXPECT_EQ(gm.attendDay, c.rollOver ? 2 : 1) << c.last;
        EXPECT_EQ(gm.AttendSts[1], c.rollOver ? 1 : 0) << c.last;
        EXPECT_EQ(game.scene().log.Contains("하루지남 초기화"), c.rollOver) << c.last;
    }
}

TEST(DailyClock, SevenDaysUnlockAndThenOnlyTheDateMoves) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    for (int day = 1; day <= 7; ++day) {
        game.scene().clock.Set({2026, 3, 10 + day, 9, 0, 0});
        game.Frames(1);
    }
    EXPECT_EQ(gm.AttendSts, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(gm.attendDay, 6);
    EXPECT_EQ(gm.lastAttendDay, "2026-03-17 09:00:00");
    // An unreadable date is taken as no date at all: it never stops the game.
    gm.lastAttendDay = "garbage";
    game.Frames(1);
    EXPECT_EQ(gm.lastAttendDay.substr(0, 10), "2026-03-17");
}

TEST(DailyClock, TimeAwayShortensTheRouletteTimerOnRestart) {
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.rouletteGetCnt = 2;                     // the timer stands still, below zero too
    gm.attendDay = 6;                          // no day left to unlock
    gm.lastAttendDay = "2026-03-10 08:29:30";  // the day's roll-over was this morning
    game.Frames(1);                            // saved with NowConnectTime 2026-03-10 10:00:00
    const float saved = gm.rouletteTime;
    game.Restart({2026, 3, 10, 12, 0, 0});
    game.Frames(1);
    // 1 hour 30 minutes and 30 seconds between the roll-over and the last saved frame: the
    // seconds are dropped.
    EXPECT_FLOAT_EQ(game.gm().totSec, 3600.0f + 1800.0f);
    EXPECT_FLOAT_EQ(game.gm().rouletteTime, saved - 5400.0f);
}

TEST(Singletons, AreFoundOnceAndADuplicateDestroysItself) {
    engine::Scene scene;
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(scene.log.Count("no Singleton obj"), 1);
    auto& first = scene.CreateObject("GameManager").AddComponent<GameManager>();
    engine::Handle<GameManager> second = &scene.CreateObject("Second").AddComponent<GameManager>();
    scene.Tick(0.01f);
    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_FALSE(second);
    EXPECT_EQ(scene.application.targetFrameRate, 30);
    EXPECT_EQ(scene.application.vSyncCount, 0);
    EXPECT_EQ(scene.screen.sleepTimeout, engine::Screen::kNeverSleep);
}

TEST(CoinText, ShowsShortAmounts) {
    const engine::NumberFormat format;
    struct Case {
        const char* amount;
        const char* text;
    };
    const Case cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1.00K"},
        {"1500", "1.50K"},
        {"10000", "10.00K"},
        {"999999", "1,000.00K"},
        {"1000000", "1.00M"},
        {"1234567", "1.23M"},
        {"1999999", "2.00M"},
        {"12300000000", "12.30G"},
        {"1000000000000000000000000", "1.00Y"},
        {"1000000000000000000000000000", "1.00k"},
        {"999999999999999999999999999999999999999999999999999", "1,000.00y"},
        {"1000000000000000000000000000000000000000000000000000", "1.00e51"},
        {"123456000000000000000000000000000000000000000000000000", "1.23e53"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoinText(mpz_class(c.amount), DefaultCoinUnits(), format), c.text) << c.amount;
    }
    const engine::NumberFormat german{",", "."};
    EXPECT_EQ(CoinText(999999, DefaultCoinUnits(), german), "1.000,00K");
}

// The short form reads the leading digits off the amount without writing it out, from a digit
// count that GMP gives exactly or one too high: it must agree with the form read off the whole
// decimal text, at every size, right below and at each power of ten above all.
TEST(CoinText, LeadingDigitsAgreeWithTheWholeDecimalText) {
    const engine::NumberFormat format;
    const auto fromText = [&](const mpz_class& amount) {
        const std::string digits = amount.get_str();
        const std::size_t groups = (digits.size() + 2) / 3;
        const std::size_t leading = digits.size() - (groups - 1) * 3;
        const long high = std::stol(digits.substr(0, leading));
        const long low = std::stol(digits.substr(leading, 3));
        if (groups <= DefaultCoinUnits().size()) {
            const float value = static_cast<float>(high * 1000 + low) / 1000.0f;
            return GroupDigits(fmt::format("{:.2f}", value), format) +
                   DefaultCoinUnits()[groups - 1];
        }
        const double mantissa = static_cast<double>(high * 1000 + low) /
                                std::pow(10.0, static_cast<double>(leading + 2));
        return GroupDigits(fmt::format("{:.2f}", mantissa), format) + "e" +
               std::to_string(digits.size() - 1);
    };
    gmp_randclass random(gmp_randinit_default);
    random.seed(19);
    for (const unsigned long digits : {4ul, 5ul, 6ul, 7ul, 8ul, 9ul, 12ul, 20ul, 51ul, 52ul, 53ul,
                                       300ul, 1000ul, 8191ul, 8192ul}) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, digits - 1);
        const mpz_class below = power * 10 - 1;
        for (const mpz_class& amount :
             {power, mpz_class(power + 1), mpz_class(power * 2 - 1), below, mpz_class(below - 499),
              mpz_class(power + random.get_z_range(below - power))}) {
            EXPECT_EQ(CoinText(amount, DefaultCoinUnits(), format), fromText(amount))
                << digits << " digits";
            EXPECT_EQ(CoinText(-amount, DefaultCoinUnits(), format), "-" + fromText(amount));
        }
    }
}

// Locales of this kind exist (French, Swiss); this one is built here so the test does not
// depend on what the machine has installed. Its narrow facet cuts the separator to its first
// byte, as the narrow facet does for such a locale.
template <class Char>
struct SeparatorPunct : std::numpunct<Char> {
    SeparatorPunct(Char separator, Char point) : separator_(separator), point_(point) {}
    Char do_thousands_sep() const override { return separator_; }
    Char do_decimal_point() const override { return point_; }
    std::string do_grouping() const override { return "\3"; }
    Char separator_;
    Char point_;
};

TEST(CoinText, GroupSeparatorsOfSeveralBytesReachTheGoldLabel) {
    struct Case {
        wchar_t separator;
        wchar_t point;
        const char* text;
    };
    for (const Case c :
         {Case{L'\u202F', L',', "1\u202F000,00K"}, Case{L'\u00A0', L',', "1\u00A0000,00K"},
          Case{L'\u2019', L'.', "1\u2019000.00K"}, Case{L'.', L',', "1.000,00K"}}) {
        const std::locale narrow(std::locale::classic(), new SeparatorPunct<char>('\xE2', ','));
        const std::locale locale(narrow, new SeparatorPunct<wchar_t>(c.separator, c.point));
        TestGame game;
        game.scene().application.numberFormat = NumberFormatOf(locale);
        game.Frames(1);
        game.gm().gold = 999999;
        game.Frames(1);
        EXPECT_EQ(game.Object("Canvas/Hud/GoldText/Count").GetComponent<engine::Text>()->text(),
                  c.text);
    }
    // A locale that does not group digits keeps the game's own form.
    EXPECT_EQ(NumberFormatOf(std::locale::classic()).groupSeparator, ",");
}

}  // namespace
}  // namespace icefish
