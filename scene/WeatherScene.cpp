#include <array>
#include <string>

#include "art/Palette.h"
#include "engine/Animator.h"
#include "scene/SceneContext.h"
#include "services/ADSManager.h"
#include "ui/PopupManager.h"
#include "ui/ShowWhen.h"
#include "weather/WeatherBox.h"
#include "weather/WeatherManager.h"

namespace icefish {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kTextDark = Palette::kTextDark;
constexpr Color kStripColour = Color::Hex(0x0E2F57, 0.85f);
constexpr Color kIndicatorColour = Color::Hex(0x2F8FD8);
constexpr Color kRainbowColour = Color::Hex(0xC2185B);

// Gauge colours by weather: clear, snow, wind, fog, rainbow.
constexpr std::array<Color, 5> kGageColours{Color::Hex(0xFFC845), Color::Hex(0x7FD4FF),
                                            Color::Hex(0x7ED957), Color::Hex(0xB39DDB),
                                            Color::Hex(0xFF6FB5)};

// What each indicator tells the player: which of an employee's weather fish bites more.
constexpr std::array<const char*, 3> kIndicatorTexts{
    "1st weather fish bites more", "2nd weather fish bites more", "3rd weather fish bites more"};

GameObject& Pill(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos, Vector2 size,
                 Color colour, const char* text) {
    engine::Image& back = kit.Picture(parent, std::move(name), pos, size, "gaugeBack", colour);
    engine::Text& label =
        kit.Label(&back.gameObject(), "Text", {}, {size.x - 12.0f, size.y}, text, 20.0f);
    label.outline = 2.0f;
    return back.gameObject();
}

// The strip under the counters: the current weather, its countdown over what it favours, and
// the forecast, each in a column of its own so that no text runs into the next.
void BuildStrip(SceneContext& ctx, WeatherManager& weather) {
    SceneKit& kit = ctx.kit;
    GameObject* area = ctx.weatherArea;
    kit.Picture(area, "StripBack", {58.0f, -4.0f}, {576.0f, 78.0f}, "gaugeBack", kStripColour);

    // The current weather.
    GameObject& current = kit.Node(area, "CurrentWeather", {-192.0f, -4.0f});
    kit.Picture(&current, "Frame", {}, {68.0f, 68.0f}, "portraitFrame");
    weather.WeatherImage[0] = &kit.Picture(&current, "WeatherImage0", {}, {56.0f, 56.0f}, "");
    weather.WeatherImage[0]->preserveAspect = true;

    // Its time: the gauge and the seconds left, on the upper line of the middle column.
    constexpr float kMiddleX = 26.0f;
    constexpr float kMiddleWidth = 356.0f;
    GameObject& gage = kit.Node(area, "TimeGageObj", {kMiddleX, 14.0f});
    weather.TimeGageObj = &gage;
    kit.Picture(&gage, "TimerIcon", {-kMiddleWidth * 0.5f + 16.0f, 0.0f}, {30.0f, 30.0f},
                "iconTimer");
    constexpr float kGageWidth = kMiddleWidth - 40.0f;
    weather.TimeGage =
        &kit.Gauge(&gage, "TimeGage", {20.0f, 0.0f}, {kGageWidth, 28.0f}, kGageColours[0]);
    weather.TimeText =
        &kit.Label(&gage, "TimeText", {20.0f, 0.0f}, {kGageWidth, 28.0f}, "300", 22.0f);
    weather.TimeText->outline = 2.0f;

    // Which fish the weather favours, on the lower line.
    const Vector2 pillAt{kMiddleX, -22.0f};
    const Vector2 pillSize{kMiddleWidth, 30.0f};
    // Weathers 1 to 3 each light their own indicator; the fourth slot is never shown.
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& pill = Pill(kit, area, "WeatherFishTypeObj" + std::to_string(i), pillAt,
                                pillSize, kIndicatorColour, kIndicatorTexts[i]);
        pill.SetActive(false);
        weather.WeatherFishTypeObj[i] = &pill;
    }
    GameObject& rainbow = Pill(kit, area, "RainbowBuffObj", pillAt, pillSize, kRainbowColour,
                               "Rainbow: 2x fast fishing");
    kit.Picture(&rainbow, "Icon", {-kMiddleWidth * 0.5f + 18.0f, 0.0f}, {30.0f, 30.0f},
                "iconRainbow");
    rainbow.SetActive(false);
    weather.RainbowBuffObj = &rainbow;

    // While the weather changes the gauge is hidden; say what is happening instead.
    engine::Text& changing = kit.Label(area, "Changing", {kMiddleX, -4.0f}, {kMiddleWidth, 40.0f},
                                       "New weather...", 24.0f);
    changing.outline = 2.0f;
    changing.gameObject().SetActive(false);
    weather.TopBoxAni = &area->AddComponent<engine::Animator>();
    ShowWhen& show = area->AddComponent<ShowWhen>();
    show.target = &changing.gameObject();
    engine::Animator* animator = weather.TopBoxAni;
    show.condition = [animator] { return animator->GetBool("Change"); };

    // The forecast: "Next" over the three weathers to come.
    constexpr float kForecastX = 274.0f;
    engine::Text& next =
        kit.Label(area, "NextLabel", {kForecastX, 22.0f}, {130.0f, 26.0f}, "Next", 20.0f);
    next.outline = 2.0f;
    for (int i = 1; i <= 3; ++i) {
        GameObject& slot = kit.Node(area, "WeatherBox" + std::to_string(i),
                                    {kForecastX + 42.0f * static_cast<float>(i - 2), -14.0f});
        kit.Picture(&slot, "Back", {}, {40.0f, 40.0f}, "gaugeBack", Color::Hex(0xFFFFFF, 0.25f));
        engine::Image& icon =
            kit.Picture(&slot, "WeatherImage" + std::to_string(i), {}, {36.0f, 36.0f}, "");
        icon.preserveAspect = true;
        weather.WeatherImage[static_cast<std::size_t>(i)] = &icon;
        WeatherBox& box = slot.AddComponent<WeatherBox>();
        box.boxNum = i;
        box.WeatherImage = &icon;
        box.WeatherSprite = weather.WeatherSprite;
    }
}

// The rainbow weather offer inside its popup.
void BuildRainbowOffer(SceneContext& ctx) {
    SceneKit& kit = ctx.kit;
    GameObject* popup =
        &BuildSidePopup(ctx, &PopupManager::RainbowAdsPopup, &PopupManager::ClickRainbowAdsPopup,
                        "RainbowAdsPopup", "Rainbow Weather", {SceneContext::kPopupSize.x, 560.0f});
    kit.Picture(popup, "RainbowIcon", {0.0f, 120.0f}, {150.0f, 150.0f}, "weather4").preserveAspect =
        true;
    kit.Label(popup, "Offer", {0.0f, 15.0f}, {560.0f, 44.0f}, "Rainbow weather for 5 minutes",
              30.0f, kTextDark);
    kit.Label(popup, "Effect1", {0.0f, -35.0f}, {560.0f, 34.0f}, "Employees fish twice as fast",
              24.0f, kTextDark);
    // The longer line takes two rows.
    kit.Label(popup, "Effect2", {0.0f, -95.0f}, {520.0f, 64.0f},
              "Double chance of rainbow fish and double catches", 24.0f, kTextDark);
    ADSManager* ads = ctx.ads;
    kit.MakeButton(popup, "AdsReward3", {0.0f, -195.0f}, {300.0f, 90.0f}, "buttonGreen",
                   "Start rainbow", [ads] { ads->AdsReward(3); });
}

}  // namespace

void BuildWeather(SceneContext& ctx) {
    GameObject& manager = ctx.kit.Node(ctx.hud, "WeatherManager");
    WeatherManager& weather = manager.AddComponent<WeatherManager>();
    for (std::size_t w = 0; w < weather.WeatherSprite.size(); ++w) {
        weather.WeatherSprite[w] = ctx.kit.Sprite("weather" + std::to_string(w));
        weather.GageColor[w] = kGageColours[w];
    }
    BuildStrip(ctx, weather);
    BuildRainbowOffer(ctx);
    ctx.ads->weatherManager = &weather;

    SceneKit::Need(weather.TimeGage, "WeatherManager.TimeGage");
    SceneKit::Need(weather.TopBoxAni, "WeatherManager.TopBoxAni");
}

}  // namespace icefish
