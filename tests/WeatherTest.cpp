// The weather cycle: the countdown, the change and the forecast shift, the indicators, and
// the rainbow weather.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "tests/TestGame.h"
#include "ui/PopupManager.h"
#include "weather/WeatherManager.h"

namespace icefish {
namespace {

using testing::TestGame;

// A game that has already run one frame, so that tests read the scene after its first update.
struct WeatherGame : TestGame {
    WeatherGame() { Frames(1); }
    WeatherManager& weather() {
        // Called for its side effect: it makes this game's scene current, and throws if there is
        // no GameManager.
        gm();
        return *scene().FindObjectOfType<WeatherManager>();
    }
    // A part never shown is not built at all (the fourth indicator).
    bool Shown(engine::GameObject* object) { return object != nullptr && object->activeSelf(); }
    // Weather 2 about to run out, with the forecast 1, 3, 0.
    void EndingWeather(float secondsLeft) {
        // This only writes the state; the countdown acts on it in the frames that follow.
        GameManager& state = gm();
        state.curWeatherNum = 2;
        state.nextWeatherNum1 = 1;
        state.nextWeatherNum2 = 3;
        state.nextWeatherNum3 = 0;
        state.curWeatherTime = secondsLeft;
    }
};

TEST(Weather, NewGameShowsClearWeatherAndTheForecast) {
    WeatherGame game;
    WeatherManager& weather = game.weather();
    EXPECT_EQ(weather.TimeText->text(), "300");
    // Image 0 is the current weather and images 1 to 3 the forecast. Sprites are indexed by
    // weather number, so a new game shows 0, then 1, 3, 0.
    EXPECT_EQ(weather.WeatherImage[0]->sprite, weather.WeatherSprite[0]);
    EXPECT_EQ(weather.WeatherImage[1]->sprite, weather.WeatherSprite[1]);
    EXPECT_EQ(weather.WeatherImage[2]->sprite, weather.WeatherSprite[3]);
    EXPECT_EQ(weather.WeatherImage[3]->sprite, weather.WeatherSprite[0]);
    for (engine::GameObject* indicator : weather.WeatherFishTypeObj)
        EXPECT_FALSE(game.Shown(indicator));
    EXPECT_FALSE(game.Shown(weather.RainbowBuffObj));
}

TEST(Weather, IndicatorsFollowTheCurrentWeather) {
    struct Case {
        int weather;
        int indicator;  // -1 for none
        bool rainbow;
    };
    // Weathers 1 to 3 light the indicator one below their number, 0 lights none, and 4 lights the
    // rainbow object instead.
    for (const Case c : {Case{0, -1, false}, Case{1, 0, false}, Case{2, 1, false},
                         Case{3, 2, false}, Case{4, -1, true}}) {
        WeatherGame game;
        game.gm().curWeatherNum = c.weather;
        game.gm().curWeatherTime = 100.0f;
        game.Frames(1);
        WeatherManager& weather = game.weather();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(game.Shown(weather.WeatherFishTypeObj[static_cast<std::size_t>(i)]),
                      i == c.indicator)
                << "weather " << c.weather << " indicator " << i;
        }
        EXPECT_EQ(game.Shown(weather.RainbowBuffObj), c.rainbow) << c.weather;
        EXPECT_EQ(weather.TimeGage->color, weather.GageColor[static_cast<std::size_t>(c.weather)]);
        // The gauge shows the time left out of 300 s. The one frame run takes off at most 1/30 s,
        // about 0.0001 of the gauge, well within the tolerance.
        EXPECT_NEAR(weather.TimeGage->fillAmount(), 100.0f / 300.0f, 0.001f);
    }
}

TEST(Weather, RunningOutStartsOneChangeThatShiftsTheForecast) {
    WeatherGame game;
    GameManager& gm = game.gm();
    WeatherManager& weather = game.weather();
    game.EndingWeather(0.3f);
    game.Frames(1);
    // The first frame leaves about 0.27 s, so this one ends near -0.07.
    game.scene().Tick(1.0f / 3.0f);  // one long frame takes the time well below 0

    EXPECT_TRUE(weather.change);
    EXPECT_FALSE(game.Shown(weather.TimeGageObj));
    EXPECT_FALSE(game.Shown(weather.WeatherFishTypeObj[1]));
    EXPECT_TRUE(weather.TopBoxAni->GetBool("Change"));
    EXPECT_EQ(gm.curWeatherNum, 2);  // the change comes a second later

    // Five ticks of 1/3 s make about 1.67 s, enough to pass the one-second change.
    for (int i = 0; i < 5; ++i) game.scene().Tick(1.0f / 3.0f);
    EXPECT_FALSE(weather.change);
    EXPECT_FALSE(weather.TopBoxAni->GetBool("Change"));
    EXPECT_EQ(gm.curWeatherNum, 1);
    EXPECT_EQ(gm.nextWeatherNum1, 3);
    EXPECT_EQ(gm.nextWeatherNum2, 0);
    // The last place is newly drawn, so only its range can be checked, while the other two moved
    // up from 3 and 0.
    EXPECT_GE(gm.nextWeatherNum3, 0);
    EXPECT_LE(gm.nextWeatherNum3, 3);
    // The new weather starts at 300 s, and the ticks above can take off no more than 1.67 s.
    EXPECT_GT(gm.curWeatherTime, 298.0f);
    EXPECT_TRUE(game.Shown(weather.TimeGageObj));
    EXPECT_TRUE(game.Shown(weather.WeatherFishTypeObj[0]));
}

TEST(Weather, TheForecastNeverDrawsTheRainbowWeather) {
    WeatherGame game;
    GameManager& gm = game.gm();
    // There is a fifth slot so that a drawn 4 would be counted rather than written out of bounds.
    std::array<int, 5> seen{};
    for (int i = 0; i < 400; ++i) {
        // Calling the change directly skips the countdown, so 400 draws need no frames.
        game.weather().ChangeWeather();
        ++seen[static_cast<std::size_t>(gm.nextWeatherNum3)];
    }
    EXPECT_EQ(seen[4], 0);
    // An even draw would give about 100 of each, so 50 is a loose floor, and the fixed seed makes
    // the result repeatable.
    for (int w = 0; w < 4; ++w) EXPECT_GT(seen[static_cast<std::size_t>(w)], 50) << w;
}

TEST(Weather, RainbowReplacesTheCurrentWeatherAndClosesItsOffer) {
    WeatherGame game;
    GameManager& gm = game.gm();
    gm.toturialEnd = true;
    gm.curWeatherNum = 2;
    gm.curWeatherTime = 120.0f;
    game.Frames(1);
    game.Tap("ClickRainbowAdsPopup");
    PopupManager& popups = *PopupManager::Instance();
    ASSERT_TRUE(popups.RainbowAdsPopup->activeSelf());
    ASSERT_TRUE(game.CanTap("AdsReward3"));

    // The grant is called directly instead of tapping AdsReward3, so no frame runs before the
    // checks and the time is still exactly 300.
    game.weather().GetRainbow();
    EXPECT_EQ(gm.curWeatherNum, 4);
    EXPECT_FLOAT_EQ(gm.curWeatherTime, 300.0f);
    // The new game's forecast of 1, 3, 0 must stay as it was: a rainbow takes the place of the
    // current weather without shifting the queue.
    EXPECT_EQ(gm.nextWeatherNum1, 1);
    EXPECT_EQ(gm.nextWeatherNum2, 3);
    EXPECT_EQ(gm.nextWeatherNum3, 0);
    EXPECT_FALSE(popups.RainbowAdsPopup->activeSelf());

    // The popup flag, the indicators and the offer button are checked after a frame has let the
    // scene react to the grant.
    game.Frames(1);
    EXPECT_FALSE(gm.popupSts);
    WeatherManager& weather = game.weather();
    EXPECT_TRUE(game.Shown(weather.RainbowBuffObj));
    for (engine::GameObject* indicator : weather.WeatherFishTypeObj)
        EXPECT_FALSE(game.Shown(indicator));
    EXPECT_FALSE(popups.RainbowAdsBtn->activeSelf());  // no stacking
}

// The offer stays on screen through the one-second change, so a rainbow can be granted then.
TEST(Weather, ARainbowGrantedDuringTheChangeIsKept) {
    WeatherGame game;
    GameManager& gm = game.gm();
    WeatherManager& weather = game.weather();
    gm.toturialEnd = true;
    game.EndingWeather(0.3f);
    // 0.3 s is nine frames, so twelve end a few frames into the one-second change.
    game.Frames(12);
    ASSERT_TRUE(weather.change);

    game.Tap("ClickRainbowAdsPopup");
    game.Tap("AdsReward3");
    // Two seconds go well past the moment the pending change was due, so a change that still went
    // through would have replaced weather 4 and shifted the forecast.
    game.Frames(60);
    EXPECT_EQ(gm.curWeatherNum, 4);
    // The tolerance of 0.05 s leaves room for the frame that Tap itself runs after the click, 1/30
    // s.
    EXPECT_NEAR(gm.curWeatherTime, 300.0f - 60.0f / 30.0f, 0.05f);
    EXPECT_EQ(gm.nextWeatherNum1, 1);
    EXPECT_EQ(gm.nextWeatherNum2, 3);
    EXPECT_EQ(gm.nextWeatherNum3, 0);
    EXPECT_FALSE(weather.change);
    EXPECT_FALSE(weather.TopBoxAni->GetBool("Change"));
    EXPECT_TRUE(game.Shown(weather.TimeGageObj));
    EXPECT_TRUE(game.Shown(weather.RainbowBuffObj));

    // When the rainbow runs out the forecast moves up as usual.
    gm.curWeatherTime = 0.01f;
    // This is 36 frames: one to use up the 0.01 s, then the one-second change with a few to spare.
    game.Seconds(1.2f);
    // The kept forecast 1, 3, 0 now shifts once, so 1 becomes current and 3 comes next.
    EXPECT_EQ(gm.curWeatherNum, 1);
    EXPECT_EQ(gm.nextWeatherNum1, 3);
}

}  // namespace
}  // namespace icefish
