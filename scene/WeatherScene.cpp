#include <array>
#include <string>

#include "engine/Animator.h"
#include "scene/Palette.h"
#include "scene/SceneContext.h"
#include "scene/ShowWhen.h"
#include "services/ADSManager.h"
#include "ui/PopupManager.h"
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
constexpr std::array<const char*, 4> kIndicatorTexts{
    "1st weather fish bites more", "2nd weather fish bites more", "3rd weather fish bites more",
    "Rare fish bite more"};

GameObject& Pill(SceneKit& kit, GameObject* parent, std::string name, Vector2 pos, Vector2 size,
                 Color colour, const char* text) {
    engine::Image& back = kit.Picture(parent, std::move(name), pos, size, "gaugeBack", colour);
    engine::Text& label =
        kit.Label(&back.gameObject(), "Text", {}, {size.x - 12.0f, size.y}, text, 22.0f);
    label.outline = 2.0f;
    return back.gameObject();
}

void BuildStrip(SceneContext& ctx, WeatherManager& weather) {
    SceneKit& kit = ctx.kit;
    GameObject* area = ctx.weatherArea;
    kit.Picture(area, "StripBack", {45.0f, -4.0f}, {550.0f, 78.0f}, "gaugeBack", kStripColour);

    // The current weather.
    GameObject& current = kit.Node(area, "CurrentWeather", {-190.0f, -4.0f});
    kit.Picture(&current, "Frame", {}, {72.0f, 72.0f}, "portraitFrame");
    weather.WeatherImage[0] = &kit.Picture(&current, "WeatherImage0", {}, {60.0f, 60.0f}, "");
    weather.WeatherImage[0]->preserveAspect = true;

    // Its time: the gauge and the seconds left.
    GameObject& gage = kit.Node(area, "TimeGageObj", {-40.0f, 12.0f});
    weather.TimeGageObj = &gage;
    kit.Picture(&gage, "TimerIcon", {-108.0f, 0.0f}, {30.0f, 30.0f}, "iconTimer");
    weather.TimeGage =
        &kit.Gauge(&gage, "TimeGage", {10.0f, 0.0f}, {200.0f, 28.0f}, kGageColours[0]);
    weather.TimeText = &kit.Label(&gage, "TimeText", {10.0f, 0.0f}, {200.0f, 28.0f}, "300", 22.0f);
    weather.TimeText->outline = 2.0f;

    // Which fish the weather favours, in the line under the gauge.
    for (std::size_t i = 0; i < weather.WeatherFishTypeObj.size(); ++i) {
        GameObject& pill =
            Pill(kit, area, "WeatherFishTypeObj" + std::to_string(i), {-30.0f, -20.0f},
                 {250.0f, 30.0f}, kIndicatorColour, kIndicatorTexts[i]);
        pill.SetActive(false);
        weather.WeatherFishTypeObj[i] = &pill;
    }
    GameObject& rainbow = Pill(kit, area, "RainbowBuffObj", {-30.0f, -20.0f}, {250.0f, 30.0f},
                               kRainbowColour, "Rainbow: 2x fast fishing");
    kit.Picture(&rainbow, "Icon", {-140.0f, 0.0f}, {34.0f, 34.0f}, "iconRainbow");
    rainbow.SetActive(false);
    weather.RainbowBuffObj = &rainbow;

    // While the weather changes the gauge is hidden; say what is happening instead.
    engine::Text& changing =
        kit.Label(area, "Changing", {-30.0f, -4.0f}, {260.0f, 40.0f}, "New weather...", 24.0f);
    changing.outline = 2.0f;
    changing.gameObject().SetActive(false);
    weather.TopBoxAni = &area->AddComponent<engine::Animator>();
    ShowWhen& show = area->AddComponent<ShowWhen>();
    show.target = &changing.gameObject();
    engine::Animator* animator = weather.TopBoxAni;
    show.condition = [animator] { return animator->GetBool("Change"); };

    // The forecast.
    engine::Text& next = kit.Label(area, "NextLabel", {95.0f, -4.0f}, {80.0f, 30.0f}, "Next", 22.0f,
                                   Color::White(), engine::TextAlign::Right);
    next.outline = 2.0f;
    for (int i = 1; i <= 3; ++i) {
        GameObject& slot = kit.Node(area, "WeatherBox" + std::to_string(i),
                                    {112.0f + 56.0f * static_cast<float>(i), -4.0f});
        kit.Picture(&slot, "Back", {}, {54.0f, 54.0f}, "gaugeBack", Color::Hex(0xFFFFFF, 0.25f));
        engine::Image& icon =
            kit.Picture(&slot, "WeatherImage" + std::to_string(i), {}, {46.0f, 46.0f}, "");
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
    GameObject* popup = ctx.popupManager->RainbowAdsPopup;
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
